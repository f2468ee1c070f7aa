#pragma once

#include <vector>

#include "shell/bridge/native_bridge.h"

/// Things that the phone is asked to do: links, mail, dialogs, sharing, rating and the game centre.
namespace playpen::QVUtils {

void OpenURL(const std::string& url, bool openInApp);
void SendEMail(const std::string& allInOne);
void SendEMail(const std::string& toAddress, const std::string& subject, const std::string& content,
               const std::string& attachment);

/// `titleAndMessage` is "title|message". These two drop the kept callback.
void ShowMessageBox(const std::string& titleAndMessage);
void ShowMessageBox(const std::string& title, const std::string& message);
void ShowMessageBoxYesNo(const std::string& titleAndMessage, int callbackTag,
                         OnActionCallbackDelegate callback);
void ShowMessageBoxYesNo(const std::string& title, const std::string& message, int callbackTag,
                         OnActionCallbackDelegate callback);
void ShowAwardDialog(const std::string& thisAppId, const std::string& url);
void ShowForParentDialog(const std::string& thisAppId, const std::string& url);

/// The outcome comes as `OnShareResultCallback`.
void SharePhoto(const std::string& photoFileName, const std::string& description,
                const std::string& facebookId);
/// The answer comes as `OnRequestCameraPermissionCallback`.
void RequestCameraPermission();
void ShowARCamera(int callbackTag, const std::string& topFileName, bool topTouchAble, bool topFullscreen,
                  bool bgTouchAble, bool bgFullscreen, OnActionCallbackDelegate callback, bool cameraFrame,
                  const std::string& otherParams);

void CheckRatingOnStartup(const std::string& title, const std::string& msg, const std::string& rateUrl,
                          bool bnewVersionRateAgain);
void PromptForRating(const std::string& title, const std::string& msg, const std::string& rateUrl,
                     bool bnewVersionRateAgain);
void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl);
void SetRateClickCallbackEnabled(bool enabled);
void RateDoRating(const std::string& rateUrl);

void GameCenterLogin();
void GameCenterShowLeaderBoard();
void GameCenterShowAchievement();
void GameCenterSubmitScore(std::int64_t score, const std::string& category);
void GameCenterSubmitAchievement(float percent, const std::string& achievement);

void OpenHuaWeiGiftCode();
void ShowHuaweiSignInButton();
void HideHuaweiSignInButton();

void UmengEvent(const std::string& eventId, const std::vector<std::string>& values);
void PlayUIImpactFeedback(int type);

/// Throttles clicks: true at most once in `t` seconds of real time for each key.
bool CanClick(const std::string& key, float t);
bool CanClick(float t);

}  // namespace playpen::QVUtils
