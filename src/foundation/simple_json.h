#pragma once

#include "foundation/vocabulary.h"

// JSON texts and files of described records. Nothing here throws: a failure is logged.

namespace playpen {

namespace SimpleJsonWriter {

bool WriteToString(const Object& record, std::string& text);

/// Creates the folders, and replaces the file in one step.
bool WriteToFile(const Object& record, const std::string& fileName);

}  // namespace SimpleJsonWriter

namespace SimpleJsonReader {

/// A new object of the class, filled from the text. An empty text yields nothing, and is not an error.
Ref<Object> ReadFromString(const engine::Class& type, std::string_view text);

/// The same from a file; neither is a missing file an error.
Ref<Object> ReadFromFile(const engine::Class& type, const std::string& fileName);

template <class T>
Ref<T> ReadFromString(std::string_view text) {
  return ReadFromString(engine::ClassOf<T>(), text).template As<T>();
}

template <class T>
Ref<T> ReadFromFile(const std::string& fileName) {
  return ReadFromFile(engine::ClassOf<T>(), fileName).template As<T>();
}

template <class T>
bool ReadFromString(Ref<T>& data, std::string_view text) {
  data = ReadFromString<T>(text);
  return static_cast<bool>(data);
}

template <class T>
bool ReadFromFile(Ref<T>& data, const std::string& fileName) {
  data = ReadFromFile<T>(fileName);
  return static_cast<bool>(data);
}

}  // namespace SimpleJsonReader
}  // namespace playpen
