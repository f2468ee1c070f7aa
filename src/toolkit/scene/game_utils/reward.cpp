/*
 * Turns the bridge's separate reward and close events into one callback per video. A single slot
 * holds the video in progress: playing fills it and subscribes both handlers, the reward event
 * only marks it, and the close event empties it and then calls back if it was marked.
 */
#include "toolkit/scene/game_utils/reward.h"

#include "shell/bridge/native_bridge.h"
#include "shell/bridge/reward_video.h"

namespace playpen::GameUtils {
namespace {

struct RewardVideo {
  ED_Void s_GetFreeRewardVideoCallback;
  bool isReward = false;
  engine::Subscription onReward = engine::Subscription::None;
  engine::Subscription onClose = engine::Subscription::None;
};

/// Returns to idle, and answers the video that was in progress.
RewardVideo TakeVideo() {
  // Swapping in a fresh value clears the callback, the mark and both subscriptions in one step,
  // while the old ones stay at hand for removal.
  RewardVideo video = std::exchange(Slot<RewardVideo>(), {});
  QVUtils::events().OnGetFreeRewardVideoCallback.Remove(video.onReward);
  QVUtils::events().OnGetFreeRewardVideoClose.Remove(video.onClose);
  return video;
}

}  // namespace

bool IsGetFreeRewardVideoReady() {
  return QVUtils::IsGetFreeRewardVideoReady("");
}

void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, const ED_Void& callBack) {
  // Copied before `TakeVideo` clears the slot, since `callBack` may refer to the callback stored
  // there.
  RewardVideo video{callBack};
  TakeVideo();
  video.onReward = QVUtils::events().OnGetFreeRewardVideoCallback.Add(&RewardVideoCallback);
  video.onClose = QVUtils::events().OnGetFreeRewardVideoClose.Add(&CloseVideoCallback);
  // The slot is filled before the bridge is called, so an event raised during that call already
  // finds this video.
  Slot<RewardVideo>() = video;
  QVUtils::PlayGetFreeRewardVideo(getFreeLockKey, true);
}

void RewardVideoCallback(const std::string&, int) {
  Slot<RewardVideo>().isReward = true;
}

void CloseVideoCallback(const std::string&, int) {
  // Idle first, so that the callback may start the next video.
  const RewardVideo video = TakeVideo();
  if (video.isReward) video.s_GetFreeRewardVideoCallback();
}

void DescribeReward(StaticBuilder& type) {
  type.StaticField("s_GetFreeRewardVideoCallback",
                   []() -> ED_Void& { return Slot<RewardVideo>().s_GetFreeRewardVideoCallback; })
      .StaticField("isReward", []() -> bool& { return Slot<RewardVideo>().isReward; })
      .Static("IsGetFreeRewardVideoReady", IsGetFreeRewardVideoReady)
      .Static("PlayGetFreeRewardVideo", PlayGetFreeRewardVideo)
      .Static("RewardVideoCallback", RewardVideoCallback)
      .Static("CloseVideoCallback", CloseVideoCallback);
}

}  // namespace playpen::GameUtils
