#pragma once

#include <string>

/// Reward videos. A lock key names the item that watching one unlocks, for the rest of the run.
namespace playpen::QVUtils {

bool IsGetFreeRewardVideoReady(const std::string& getFreeLockKey);

/// The video's events carry this key. With `removeThisGetFreeUnlocked` the key is locked again first.
void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked);

std::string GetLastRewardVideoLockKey();

bool IsGetFreeUnlocked(const std::string& getFreeLockKey);
void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool unlocked);
void ClearGetFreeUnlocked();

}  // namespace playpen::QVUtils
