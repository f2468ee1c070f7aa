/*
 * Packs each request into one action constant and at most one parameter string, and hands both to
 * the Java side through the `CallAction` functions. The fields are joined as they are, without
 * escaping: "|" separates them for mail, dialogs, sharing and the AR camera, "," for rating,
 * scores and events. Requests that wait for an answer also pass a tag and a delegate. `CanClick`
 * stands apart, since it sends nothing and compares real time with a map kept in an engine slot.
 * `DescribePhoneRequests` makes the functions callable from scripts, under names that need not
 * match the C++ ones.
 */
#include "shell/bridge/phone_requests.h"

#include <map>

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

// Appended behind the address when the page is to open inside the app: "page" becomes "page|||1".
constexpr const char* kInAppMarker = "|||1";
// Goes with a null delegate, where no answer is awaited.
constexpr int kNoTag = -1;

// Holds, for each key, the real time in seconds of the last click that `CanClick` let through.
// Refused clicks leave no trace here.
struct Throttle {
  std::map<std::string, float> s_canClickLastTimeMap;
};

// Shared by the three rating requests below. `prompt` selects the action, while the parameter has
// the same four places in both cases: title, message, address, rate-again flag. `RateDoRating`
// counts on the address being third, so keep the two in step.
void CallRating(bool prompt, Text title, Text msg, Text rateUrl, bool rateAgain) {
  CallAction_Void(prompt ? _ACTION_VOID_RATE_PROMPT : _ACTION_VOID_RATE_CHECK_ONSTARTUP,
                  engine::text::Join({title, msg, rateUrl, Flag(rateAgain)}, ","));
}

}  // namespace

// Trims first and adds the marker afterwards, so that blanks behind the address cannot end up
// between it and the marker.
void OpenURL(const std::string& url, bool openInApp) {
  CallAction_Void(ACTION_VOID_OPENURL, engine::text::Trim(url) + (openInApp ? kInAppMarker : ""));
}

void SendEMail(const std::string& allInOne) {
  CallAction_Void(ACTION_VOID_SENDMAIL, allInOne);
}

// Builds the packed form that the one-argument overload passes on untouched, in the order address,
// subject, content, attachment.
void SendEMail(const std::string& toAddress, const std::string& subject, const std::string& content,
               const std::string& attachment) {
  SendEMail(engine::text::Join({toAddress, subject, content, attachment}, "|"));
}

// Uses the callback action with a null delegate. As that drops the kept callback, showing a plain
// message while a yes/no question is still open loses the handler of that question.
void ShowMessageBox(const std::string& titleAndMessage) {
  CallAction_Void_Callback(ACTION_VOID_CALLBACK_DIALOG_OK, kNoTag, titleAndMessage, nullptr);
}

void ShowMessageBox(const std::string& title, const std::string& message) {
  ShowMessageBox(title + "|" + message);
}

// `callbackTag` travels with the request and the delegate is moved into the bridge, so the local
// `callback` must not be used after the call.
void ShowMessageBoxYesNo(const std::string& titleAndMessage, int callbackTag,
                         OnActionCallbackDelegate callback) {
  CallAction_Void_Callback(ACTION_VOID_CALLBACK_DIALOG_YESNO, callbackTag, titleAndMessage,
                           std::move(callback));
}

void ShowMessageBoxYesNo(const std::string& title, const std::string& message, int callbackTag,
                         OnActionCallbackDelegate callback) {
  ShowMessageBoxYesNo(title + "|" + message, callbackTag, std::move(callback));
}

void ShowAwardDialog(const std::string& thisAppId, const std::string& url) {
  CallAction_Void(ACTION_VOID_AWARD_SHOW_DIALOG, thisAppId + "|" + url);
}

void ShowForParentDialog(const std::string& thisAppId, const std::string& url) {
  CallAction_Void(_ACTION_VOID_FORPARENTS_SHOW_DIALOG, thisAppId + "|" + url);
}

// The packed order differs from the parameter order, with the id moved to the front: ("a.png",
// "Hi", "7") is sent as "7|a.png|Hi".
void SharePhoto(const std::string& photoFileName, const std::string& description,
                const std::string& facebookId) {
  CallAction_Void(ACTION_VOID_UPLOAD_PHOTO_FACEBOOK, facebookId + "|" + photoFileName + "|" + description);
}

void RequestCameraPermission() {
  // This is Android's own name for the permission and has to stay letter for letter.
  CallAction_Void(_ACTION_VOID_REQUEST_PERMISSION, "android.permission.CAMERA");
}

void ShowARCamera(int callbackTag, const std::string& topFileName, bool topTouchAble, bool topFullscreen,
                  bool bgTouchAble, bool bgFullscreen, OnActionCallbackDelegate callback, bool cameraFrame,
                  const std::string& otherParams) {
  // Seven fields in a fixed order. `cameraFrame` follows the four touch and fullscreen flags
  // although it comes after `callback` in the signature, and `otherParams` closes the text.
  const std::string param =
      engine::text::Join({topFileName, Flag(topTouchAble), Flag(topFullscreen), Flag(bgTouchAble),
                          Flag(bgFullscreen), Flag(cameraFrame), otherParams},
                         "|");
  CallAction_Void_Callback(_ACTION_VOID_CALLBACK_ARCAMERA, callbackTag, param, std::move(callback));
}

void CheckRatingOnStartup(const std::string& title, const std::string& msg, const std::string& rateUrl,
                          bool bnewVersionRateAgain) {
  CallRating(false, title, msg, rateUrl, bnewVersionRateAgain);
}

void PromptForRating(const std::string& title, const std::string& msg, const std::string& rateUrl,
                     bool bnewVersionRateAgain) {
  CallRating(true, title, msg, rateUrl, bnewVersionRateAgain);
}

// Sends the same action as `CheckRatingOnStartup`, with the rate-again flag fixed to false.
void FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) {
  CallRating(false, title, msg, rateUrl, false);
}

void SetRateClickCallbackEnabled(bool enabled) {
  CallAction_Void(_ACTION_VOID_RATE_SET_CLICK_CALLBACK, Flag(enabled));
}

void RateDoRating(const std::string& rateUrl) {
  // The two leading commas leave title and message blank and put the address in third place, where
  // `CallRating` has it too. "page" is sent as ",,page".
  CallAction_Void(_ACTION_VOID_RATE_DO_RATING, ",," + rateUrl);
}

void GameCenterLogin() {
  CallAction_Void(_ACTION_VOID_GAMECENTER_LOGIN);
}

void GameCenterShowLeaderBoard() {
  CallAction_Void(_ACTION_VOID_GAMECENTER_SHOW_LEADERBOARD);
}

void GameCenterShowAchievement() {
  CallAction_Void(_ACTION_VOID_GAMECENTER_SHOW_ACHIEVEMENT);
}

// The score comes first and is written as a plain integer: 1200 in "easy" gives "1200,easy".
void GameCenterSubmitScore(std::int64_t score, const std::string& category) {
  CallAction_Void(_ACTION_VOID_GAMECENTER_SUBMIT_SCORE, fmt::format("{},{}", score, category));
}

// Rounds to two decimals, so 33.333 for "first" gives "33.33,first". This format ignores the
// locale and writes a point, which matters because a decimal comma would look like the field
// separator.
void GameCenterSubmitAchievement(float percent, const std::string& achievement) {
  CallAction_Void(_ACTION_VOID_GAMECENTER_SUBMIT_ACHIEVEMENT, fmt::format("{:.2f},{}", percent, achievement));
}

void OpenHuaWeiGiftCode() {
  CallAction_Void(_ACTION_VOID_GIFT_CODE_SHOW_DIALOG);
}

void ShowHuaweiSignInButton() {
  CallAction_Void(_ACTION_VOID_SHOW_HUAWEI_SIGNIN_BUTTON);
}

void HideHuaweiSignInButton() {
  CallAction_Void(_ACTION_VOID_HIDE_HUAWEI_SIGNIN_BUTTON);
}

// Puts a comma before each value, so an event without values is sent as the bare id. "buy" with
// "gem" and "3" becomes "buy,gem,3".
void UmengEvent(const std::string& eventId, const std::vector<std::string>& values) {
  std::string param = eventId;
  for (const std::string& value : values) param += "," + value;
  CallAction_Void(ACTION_VOID_UMENG, param);
}

void PlayUIImpactFeedback(int type) {
  CallAction_Void(_ACTION_VOID_UI_IMPACT_FEEDBACK, std::to_string(type));
}

// The interval runs from the last accepted click, and refused ones do not extend it, so steady
// tapping still gets through. With `t` = 1 and a first click at 10.0, clicks at 10.6 and 11.0 are
// refused, because a gap equal to `t` is still too short, and one at 11.2 passes and becomes the
// new start.
bool CanClick(const std::string& key, float t) {
  const float now = engine::Time::realtimeSinceStartup();
  // `try_emplace` stores `now` for a new key and leaves a known key's time alone. `isFirst` is
  // needed because a new key would otherwise be compared with its own time, a gap of 0, and be
  // refused.
  const auto [last, isFirst] = engine::Slot<Throttle>().s_canClickLastTimeMap.try_emplace(key, now);
  if (!isFirst && now - last->second <= t) return false;
  last->second = now;
  return true;
}

// Callers without a key share one entry, so a click on one button also holds back the others that
// use this overload.
bool CanClick(float t) {
  return CanClick("_default_", t);
}

// Overloaded functions go through `Overload`, because their bare address would be ambiguous. A
// changed parameter list has to be changed in the matching `Overload` as well.
void DescribePhoneRequests(engine::StaticBuilder& type) {
  type.Static("OpenURL", &OpenURL)
      .Static("SendEMail", Overload<Text>(&SendEMail))
      .Static("SendEMail", Overload<Text, Text, Text, Text>(&SendEMail))
      .Static("ShowMessageBox", Overload<Text>(&ShowMessageBox))
      .Static("ShowMessageBox", Overload<Text, Text>(&ShowMessageBox))
      .Static("ShowMessageBoxYesNo", Overload<Text, int, OnActionCallbackDelegate>(&ShowMessageBoxYesNo))
      .Static("ShowMessageBoxYesNo",
              Overload<Text, Text, int, OnActionCallbackDelegate>(&ShowMessageBoxYesNo))
      .Static("ShowAwardDialog", &ShowAwardDialog)
      .Static("ShowForParentDialog", &ShowForParentDialog)
      .Static("SharePhoto", &SharePhoto)
      .Static("RequestCameraPermission", &RequestCameraPermission)
      .Static("ShowARCamera", &ShowARCamera)
      .Static("CheckRatingOnStartup", &CheckRatingOnStartup)
      .Static("PromptForRating", &PromptForRating)
      .Static("FirstTimeRating", &FirstTimeRating)
      .Static("SetRateClickCallbackEnabled", &SetRateClickCallbackEnabled)
      .Static("RateDoRating", &RateDoRating)
      .Static("GameCenterLogin", &GameCenterLogin)
      .Static("GameCenterShowLeaderBoard", &GameCenterShowLeaderBoard)
      .Static("GameCenterShowAchievement", &GameCenterShowAchievement)
      .Static("GameCenterSubmitScore", &GameCenterSubmitScore)
      .Static("GameCenterSubmitAchievement", &GameCenterSubmitAchievement)
      .Static("OpenHuaWeiGiftCode", &OpenHuaWeiGiftCode)
      .Static("ShowHuaweiSignInButton", &ShowHuaweiSignInButton)
      .Static("HideHuaweiSignInButton", &HideHuaweiSignInButton)
      .Static("UmengEvent", &UmengEvent)
      .Static("PlayUIImpactFeedback", &PlayUIImpactFeedback)
      .Static("CanClick", Overload<Text, float>(&CanClick))
      .Static("CanClick", Overload<float>(&CanClick));
  // A second script name for `SharePhoto`, so changing that function's parameters changes both
  // script calls.
  type.Static("FacebookUploadPhoto", &SharePhoto);
  // This platform's share sheet takes no address and no hash tag.
  type.Static("RichSharePhoto", [](Text photoFileName, Text description, Text /*URL*/, Text /*hashTag*/) {
    SharePhoto(photoFileName, description, "");
  });
}

}  // namespace playpen::QVUtils
