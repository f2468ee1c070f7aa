/*
 * Remembers which lock keys are unlocked and which key was played last, and asks the Java side
 * whether a video is ready and to play it. Playing does not unlock anything by itself: that takes
 * a call to `SetGetFreeUnlocked`. The state lives in memory and is not written to the preferences
 * here.
 */
#include "shell/bridge/reward_video.h"

#include <map>

#include "engine/core/runtime.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

struct Locks {
  std::string s_lastWatchGetFreeLockKey;
  std::map<std::string, bool> s_getFreeUnlockedMap;
};

Locks& locks() {
  return engine::Slot<Locks>();
}

}  // namespace

bool IsGetFreeRewardVideoReady(const std::string& getFreeLockKey) {
  return AnswersReady(ACTION_RETSTR_ADCOLONY_IS_READY, getFreeLockKey);
}

void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked) {
  // Both the key and the lock are settled before the play action goes out, so whatever reacts to
  // the video finds them up to date.
  locks().s_lastWatchGetFreeLockKey = getFreeLockKey;
  if (removeThisGetFreeUnlocked) SetGetFreeUnlocked(getFreeLockKey, false);
  CallAction_Void(ACTION_VOID_ADCOLONY_PLAY_VIDEO, getFreeLockKey);
}

std::string GetLastRewardVideoLockKey() {
  return locks().s_lastWatchGetFreeLockKey;
}

// A key that was never set counts as locked, and asking does not add it to the map.
bool IsGetFreeUnlocked(const std::string& getFreeLockKey) {
  const auto& unlocked = locks().s_getFreeUnlockedMap;
  return unlocked.contains(getFreeLockKey) && unlocked.at(getFreeLockKey);
}

void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool unlocked) {
  locks().s_getFreeUnlockedMap[getFreeLockKey] = unlocked;
}

void ClearGetFreeUnlocked() {
  locks().s_getFreeUnlockedMap.clear();
}

// Scripts may also call `IsGetFreeRewardVideoReady` with a leading bool, which is ignored.
void DescribeRewardVideo(engine::StaticBuilder& type) {
  type.Static("IsGetFreeRewardVideoReady", &IsGetFreeRewardVideoReady)
      .Static("IsGetFreeRewardVideoReady",
              [](bool, const std::string& key) { return IsGetFreeRewardVideoReady(key); })
      .Static("PlayGetFreeRewardVideo", &PlayGetFreeRewardVideo)
      .Static("GetLastRewardVideoLockKey", &GetLastRewardVideoLockKey)
      .Static("IsGetFreeUnlocked", &IsGetFreeUnlocked)
      .Static("SetGetFreeUnlocked", &SetGetFreeUnlocked)
      .Static("ClearGetFreeUnlocked", &ClearGetFreeUnlocked);
}

}  // namespace playpen::QVUtils
