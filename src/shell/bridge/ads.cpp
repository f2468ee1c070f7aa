/*
 * Turns requests about ads, the offer wall and other games into an action number and one text for
 * the phone's side. Commands go out through CallAction_Void and bring nothing back, while
 * questions mostly go through the Ask helpers, which read a missing answer as the empty text.
 * Where a command has several values, they are joined into that one text, and their order is part
 * of the agreement with the receiver. The play-button ad alone keeps state here, partly in the
 * preferences and partly for the run. DescribeAds hands the functions to scripts by name.
 */
#include "shell/bridge/ads.h"

#include "engine/io/preferences.h"
#include "shell/bridge/action_text.h"
#include "shell/bridge/phone_requests.h"
#include "shell/describe.h"
#include "shell/hooks.h"
#include "shell/utils/values.h"

namespace playpen::QVUtils {
namespace {

// A missing value counts as 1, the play button not yet pressed; ShowChartboostOnPlayButton stores
// 0.
constexpr const char* kFirstPlayKey = "isFirstPlay";
constexpr float kPlayButtonPauseSeconds = 3;

// Not kept in the preferences, so a new run begins with false.
struct PlayButton {
  bool mIsShowChartboostOnPlayButtonPlayed = false;
};

}  // namespace

// The receiver gets one text with commas between the fields, so the id must not hold a comma.
// ShowAds("a1", ADSIZE_BANNER, ADPOS_X_CENTER, ADPOS_Y_BOTTOM) sends "1,-2,-2,0,0,a1,0,0".
void ShowAds(const std::string& adsId, char adSize, int x, int y) {
  CallAction_Void(_ACTION_VOID_SHOW_ADS, fmt::format("{},{},{},0,0,{},0,0", adSize, x, y, adsId));
}

void HideAds() {
  CallAction_Void(_ACTION_VOID_HIDE_ADS);
}

bool IsAdsVisible() {
  // Visibility is answered with "Y", readiness further down with "1". The two helpers are not
  // interchangeable: with the wrong one a yes would read as no.
  return AnswersYes(_ACTION_RETSTR_ADS_VISIBLE);
}

bool IsAdsReallyVisible() {
  return AnswersYes(_ACTION_RETSTR_ADS_REALLY_VISIBLE);
}

engine::Vector2 GetAdsRealSize(char adSize) {
  // The size goes out as a text of one character, and the answer comes back in the form
  // "(320,50)".
  return ParsePositionString(Ask(_ACTION_RETSTR_GET_ADS_REAL_SIZE, std::string(1, adSize)));
}

// Fields are parted by "|||" and rounded to two decimals: (0, 100.5, 320, 200) becomes
// "0.00|||100.50|||320.00|||200.00".
void ShowFeedList(float x, float y, float width, float height) {
  CallAction_Void(_ACTION_VOID_SHOW_FEEDLIST,
                  fmt::format("{:.2f}|||{:.2f}|||{:.2f}|||{:.2f}", x, y, width, height));
}

void HideFeedList() {
  CallAction_Void(_ACTION_VOID_HIDE_FEEDLIST);
}

void PrepareAdsFullScreen(const std::string& interstitialId) {
  CallAction_Void(_ACTION_VOID_PREPARE_ADS_FULLSCREEN, interstitialId);
}

void ShowAdsFullScreen() {
  CallAction_Void(_ACTION_VOID_SHOW_ADS_FULLSCREEN);
}

bool IsInterstitialReady() {
  return AnswersReady(ACTION_RETSTR_INTERSTITIAL_READY);
}

void SetUseReplacementInterstitial(bool enabled) {
  CallAction_Void(_ACTION_VOID_USE_REPLACEMENT_INTERSTITIAL, Flag(enabled));
}

void ShowChartboost(ChartboostLocation location) {
  // The location travels as its position in the enum, Startup as "1", so reordering the enum would
  // change what is asked for.
  CallAction_Void(ACTION_VOID_CHARTBOOST, std::to_string(static_cast<int>(location)));
}

// In the first run after installation the first accepted press only stores 0, the second shows the
// ad and later ones do nothing. In a later run the first accepted press already shows it.
void ShowChartboostOnPlayButton() {
  // This comes first, so a press that CanClick refuses uses up neither the first play nor the
  // run's one ad.
  if (!CanClick("playClick", kPlayButtonPauseSeconds)) return;
  // A reference, so that setting it below changes the slot and not a copy.
  bool& played = engine::Slot<PlayButton>().mIsShowChartboostOnPlayButtonPlayed;
  if (engine::Preferences::GetInt(kFirstPlayKey, 1) == 1) {
    engine::Preferences::SetInt(kFirstPlayKey, 0);
    // Saved at once, so that the next run doesn't take its first press for the very first again.
    engine::Preferences::Save();
  } else if (!played) {
    ShowChartboost(ChartboostLocation::Startup);
    played = true;
  }
}

void ChartboostParentControlPass(bool didPass) {
  CallAction_Void(_ACTION_VOID_CB_PARENTCONTROL_RESULT, Flag(didPass));
}

void ShowOfferwall() {
  CallAction_Void(_ACTION_VOID_SHOW_OFFERWALL);
}

bool IsOfferwallReady() {
  return AnswersReady(_ACTION_RETSTR_IS_OFFERWALL_READY);
}

void CheckOfferwallRewardOnStartup() {
  CallAction_Void(_ACTION_VOID_CHECK_OFFERWALL_REWARD);
}

int GetOnOfferwallCallbackInvokeListCount() {
  // Counts the listeners on the app's own event; the phone's side is not asked.
  return events().OnOfferwallCallback.Count();
}

void TryGetNativeAdInfo() {
  CallAction_Void(ACTION_VOID_CALLBACK_GET_NATIVE_AD_INFO);
}

std::string GetNativeAdInfo() {
  return Ask(ACTION_RETSTR_GET_NATIVE_AD_INFO);
}

void ReportNativeAdShow(const std::string& nativeAdId) {
  CallAction_Void(ACTION_VOID_REPORT_NATIVE_AD_SHOW, nativeAdId);
}

void ReportNativeAdClick(const std::string& nativeAdId) {
  CallAction_Void(ACTION_VOID_REPORT_NATIVE_AD_CLICK, nativeAdId);
}

void setGDPRAdsConsent(bool consent) {
  CallAction_Void(_ACTION_VOID_GDPR_AD_STATUS, Flag(consent));
}

GDPRConsentStatus GetGDPRAdsConsent() {
  return GDPRConsentStatus::HAS_USER_CONSENT;
}

void setMaxUserID(const std::string& userID) {
  CallAction_Void(_ACTION_VOID_SET_MAX_USERID, userID);
}

void InitPromote() {
  shellHooks().InitPromote();
}

// Off only when the phone says "0"; no answer at all counts as no, as for every switch.
bool IsMoreGameEnabled() {
  // The answer is read without Ask, which would turn null into the empty text. Here the two
  // differ: null means off, but an empty answer means on.
  const std::optional<std::string> answer = CallAction_Retstr(_ACTION_RETSTR_GET_MOREGAME_ENABLED);
  return answer && *answer != "0";
}

void RequestMoreGameData() {
  CallAction_Void(_ACTION_VOID_CALLBACK_MOREGAME_DATA_READY);
}

void UpdateMoreGameData(const std::string& thisAppId) {
  // The first field is left empty and the second is 0: the id "77" is sent as ",0,77".
  CallAction_Void(_ACTION_VOID_MOREGAME_UPDATE, ",0," + thisAppId);
}

void ShowMoreGameButton(int x, int y, int w, int h, const std::string& thisAppId, const std::string& defUrl,
                        char textColor, bool clickCallback) {
  // The colour goes before the id and the address, unlike in the parameter list. The position
  // -1,-1, the size 80 by 40, white text, the id "77", the address "u" and a wanted callback give
  // "-1,-1,80,40,1,77,u,1".
  CallAction_Void(_ACTION_VOID_MOREGAME_SHOW_BUTTON,
                  fmt::format("{0},{1},{2},{3},{4},{5},{6},{7}", x, y, w, h, textColor, thisAppId, defUrl,
                              Flag(clickCallback)));
}

void HideMoreGameButton() {
  CallAction_Void(_ACTION_VOID_MOREGAME_HIDE_BUTTON);
}

void ShowMoreGameDialog(const std::string& thisAppId, const std::string& defUrl) {
  // The id comes first and must hold no comma, since the first comma marks where the address
  // begins.
  CallAction_Void(_ACTION_VOID_MOREGAME_SHOW_DIALOG, thisAppId + "," + defUrl);
}

void SetMoreGameDialogClickCallbackEnabled(bool enabled) {
  CallAction_Void(_ACTION_VOID_MOREGAME_DIALOG_SET_CLICK_CALLBACK, Flag(enabled));
}

void MoreGameDialogClickContinue() {
  CallAction_Void(_ACTION_VOID_MOREGAME_DIALOG_CLICK_CONTINUE);
}

void ReportMoreGameShow(const std::string& param) {
  CallAction_Void(_ACTION_VOID_MOREGAME_BUTTON_SHOW, param);
}

void ReportMoreGameClick(const std::string& param) {
  CallAction_Void(_ACTION_VOID_MOREGAME_BUTTON_CLICK, param);
}

void NavigateToMiniGame(const std::string& packageId) {
  CallAction_Void(ACTION_VOID_TO_MINIGAME, packageId);
}

// Scripts find these by the quoted names, so a function renamed in C++ has to keep its text here.
// A function added above stays unknown to scripts until it is listed.
void DescribeAds(engine::StaticBuilder& type) {
  type.Constant("ADSIZE_BANNER", ADSIZE_BANNER)
      .Constant("ADSIZE_IAB_MRECT", ADSIZE_IAB_MRECT)
      .Constant("ADSIZE_IAB_BANNER", ADSIZE_IAB_BANNER)
      .Constant("ADSIZE_IAB_LEADERBOARD", ADSIZE_IAB_LEADERBOARD)
      .Constant("ADSIZE_BANNER_AUTO", ADSIZE_BANNER_AUTO)
      .Constant("ADPOS_X_LEFT", ADPOS_X_LEFT)
      .Constant("ADPOS_X_CENTER", ADPOS_X_CENTER)
      .Constant("ADPOS_Y_TOP", ADPOS_Y_TOP)
      .Constant("ADPOS_Y_BOTTOM", ADPOS_Y_BOTTOM)
      .Constant("ADWH_AUTO", ADWH_AUTO)
      .Constant("ADWH_FULLSCREEN", ADWH_FULLSCREEN)
      .Constant("MOREGAME_BUTTON_POS_X_RIGHT", MOREGAME_BUTTON_POS_X_RIGHT)
      .Constant("MOREGAME_BUTTON_POS_Y_BOTTOM", MOREGAME_BUTTON_POS_Y_BOTTOM)
      .Constant("MOREGAME_TEXT_HIDE", MOREGAME_TEXT_HIDE)
      .Constant("MOREGAME_TEXT_COLOR_WHITE", MOREGAME_TEXT_COLOR_WHITE)
      .Constant("MOREGAME_TEXT_COLOR_BLACK", MOREGAME_TEXT_COLOR_BLACK);
  type.Static("ShowAds", &ShowAds)
      .Static("HideAds", &HideAds)
      .Static("IsAdsVisible", &IsAdsVisible)
      .Static("IsAdsReallyVisible", &IsAdsReallyVisible)
      .Static("GetAdsRealSize", &GetAdsRealSize)
      .Static("ShowFeedList", &ShowFeedList)
      .Static("HideFeedList", &HideFeedList)
      .Static("PrepareAdsFullScreen", &PrepareAdsFullScreen)
      .Static("ShowAdsFullScreen", &ShowAdsFullScreen)
      .Static("IsInterstitialReady", &IsInterstitialReady)
      .Static("SetUseReplacementInterstitial", &SetUseReplacementInterstitial)
      .Static("ShowChartboost", &ShowChartboost)
      .Static("ShowChartboostOnPlayButton", &ShowChartboostOnPlayButton)
      .Static("ChartboostParentControlPass", &ChartboostParentControlPass)
      .Static("ShowOfferwall", &ShowOfferwall)
      .Static("IsOfferwallReady", &IsOfferwallReady)
      .Static("CheckOfferwallRewardOnStartup", &CheckOfferwallRewardOnStartup)
      .Static("GetOnOfferwallCallbackInvokeListCount", &GetOnOfferwallCallbackInvokeListCount)
      .Static("TryGetNativeAdInfo", &TryGetNativeAdInfo)
      .Static("GetNativeAdInfo", &GetNativeAdInfo)
      .Static("ReportNativeAdShow", &ReportNativeAdShow)
      .Static("ReportNativeAdClick", &ReportNativeAdClick)
      .Static("setGDPRAdsConsent", &setGDPRAdsConsent)
      .Static("GetGDPRAdsConsent", &GetGDPRAdsConsent)
      .Static("setMaxUserID", &setMaxUserID)
      .Static("InitPromote", &InitPromote)
      .Static("IsMoreGameEnabled", &IsMoreGameEnabled)
      .Static("RequestMoreGameData", &RequestMoreGameData)
      .Static("UpdateMoreGameData", &UpdateMoreGameData)
      .Static("ShowMoreGameButton", &ShowMoreGameButton)
      .Static("HideMoreGameButton", &HideMoreGameButton)
      .Static("ShowMoreGameDialog", &ShowMoreGameDialog)
      .Static("SetMoreGameDialogClickCallbackEnabled", &SetMoreGameDialogClickCallbackEnabled)
      .Static("MoreGameDialogClickContinue", &MoreGameDialogClickContinue)
      .Static("ReportMoreGameShow", &ReportMoreGameShow)
      .Static("ReportMoreGameClick", &ReportMoreGameClick)
      .Static("NavigateToMiniGame", &NavigateToMiniGame);

  // Scripts call these on every platform; there is nothing for them to do on this one.
  for (const char* name : {"ShowMoreGame", "HideMoreGame", "ShowPromoteInter"}) type.Static(name, [] {});
}

}  // namespace playpen::QVUtils
