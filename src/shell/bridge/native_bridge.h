#pragma once

#include <optional>
#include <string>

#include "engine/core/any.h"
#include "shell/bridge/native_actions.h"

/// The bridge to the phone's Java side: numbered actions go out, and callback messages come back as events.
namespace playpen::QVUtils {

using OnActionCallbackDelegate = engine::Delegate<void(int callbackTag, std::string callbackValue)>;
using RewardVideoCallbackDelegate = engine::Delegate<void(std::string getFreeLockKey, int rewarded)>;
using MoreGameButtonClickedCallbackDelegate = engine::Action;
using MoreGameDialogClickedCallbackDelegate = engine::Action;
using RateClickedCallbackDelegate = engine::Action;
using ChartboostParentControlCallbackDelegate = engine::Action;
using OfferwallCallbackDelegate = engine::Delegate<void(int credits)>;
using ShareResultCallbackDelegate = engine::Delegate<void(bool result, std::string msg)>;
using HuaWeiGiftCodeDelegate = engine::Action;

/// What the Java side reports: `QVUtils::events().OnBannerShow.Add(this, &Panel::MakeRoom)`.
struct Events {
  engine::Action OnInterstitialStart;
  engine::Action OnInterstitialStop;
  engine::Action OnInterstitialFail;
  engine::Delegate<void(int id)> OnAdsClick;
  engine::Action OnBannerShow;
  engine::Action OnBannerHide;
  engine::Action OnFeedListShow;
  engine::Action OnFeedListHide;
  engine::Action OnMoreGameShow;  ///< This and the next are raised by `InvokeMoreGameEvent`.
  engine::Action OnMoreGameHide;
  MoreGameButtonClickedCallbackDelegate OnMoreGameButtonClickedCallback;
  MoreGameDialogClickedCallbackDelegate OnMoreGameDialogClickedCallback;
  RateClickedCallbackDelegate OnRateClickedCallback;
  ChartboostParentControlCallbackDelegate OnChartboostParentControlCallback;
  RewardVideoCallbackDelegate OnGetFreeRewardVideoStart;
  RewardVideoCallbackDelegate OnGetFreeRewardVideoCallback;
  RewardVideoCallbackDelegate OnGetFreeRewardVideoClose;
  OfferwallCallbackDelegate OnOfferwallCallback;
  engine::Action OnShowGDPRDialog;
  ShareResultCallbackDelegate OnShareResultCallback;
  engine::Delegate<void(bool granted)> OnRequestCameraPermissionCallback;
  HuaWeiGiftCodeDelegate OnHuaWeiGiftCodeSuccessed;

  /// Who served the latest ad of each kind. Set before its event is raised.
  std::string adClickSource;
  std::string interstitialSource;
  std::string rewardedVideoSource;
};

Events& events();

/// The three calls throw when the Java side lacks the method or fails.
void CallAction_Void(int actiontype, const std::string& param = {});
std::optional<std::string> CallAction_Retstr(int actiontype, const std::string& param = {});
/// `callbackDelegate`, even an empty one, replaces the kept callback, which gets every reply that has no
/// event.
void CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                              OnActionCallbackDelegate callbackDelegate);

/// The message that `Native_Callback` takes.
std::string CallbackMessage(int tag, std::string_view value, int action);

/// Takes a message from the Java side. One without exactly three fields is ignored; a tag or an action that
/// is not a number throws.
void Native_Callback(const std::string& param);

/// Sends the message to every active scene object.
void Broadcast(const std::string& funcName);
void Broadcast(const std::string& funcName, const engine::Any& param);

void InvokeMoreGameEvent(bool isShow);

}  // namespace playpen::QVUtils
