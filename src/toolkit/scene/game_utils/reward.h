#pragma once

#include "foundation/delegates.h"
#include "foundation/vocabulary.h"

/// A reward video as one call with one callback.
namespace playpen::GameUtils {

bool IsGetFreeRewardVideoReady();

/// Calls back once, after the video has closed, if it was rewarded. A later call takes the place of this one.
void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, const ED_Void& callBack);

/// The handlers of the bridge's reward and close events while a video plays.
void RewardVideoCallback(const std::string& getFreeLockKey, int rewarded);
void CloseVideoCallback(const std::string& getFreeLockKey, int rewarded);

void DescribeReward(StaticBuilder& type);

}  // namespace playpen::GameUtils
