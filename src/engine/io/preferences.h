#pragma once

#include <string>

/// Small values that outlive the run. A key holds one value of one kind; asking for another kind answers the
/// fallback. Changes are written in the background after their frame, and when the run ends.
namespace engine::Preferences {

int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

/// Writes inside the call, so that the values survive even if the process is killed right after it.
void Save();

}  // namespace engine::Preferences
