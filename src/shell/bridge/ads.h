#pragma once

#include <string>

#include "engine/core/math.h"

/// The ads and the more-games surfaces that the phone's side shows.
namespace playpen::QVUtils {

inline constexpr char ADSIZE_BANNER = '1';
inline constexpr char ADSIZE_IAB_MRECT = '2';
inline constexpr char ADSIZE_IAB_BANNER = '3';
inline constexpr char ADSIZE_IAB_LEADERBOARD = '4';
inline constexpr char ADSIZE_BANNER_AUTO = '5';

inline constexpr int ADPOS_X_LEFT = -1;
inline constexpr int ADPOS_X_CENTER = -2;
inline constexpr int ADPOS_Y_TOP = -1;
inline constexpr int ADPOS_Y_BOTTOM = -2;
inline constexpr int ADWH_AUTO = 0;
inline constexpr int ADWH_FULLSCREEN = -1;

inline constexpr int MOREGAME_BUTTON_POS_X_RIGHT = -1;
inline constexpr int MOREGAME_BUTTON_POS_Y_BOTTOM = -1;
inline constexpr char MOREGAME_TEXT_HIDE = '0';
inline constexpr char MOREGAME_TEXT_COLOR_WHITE = '1';
inline constexpr char MOREGAME_TEXT_COLOR_BLACK = '2';

enum class ChartboostLocation { Default, Startup, HomeScreen, LevelComplete };
enum class GDPRConsentStatus { SDK_NOT_INITIALIZED, HAS_USER_CONSENT, NO_USER_CONSENT };

// Banners and the feed list.
void ShowAds(const std::string& adsId, char adSize, int x, int y);
void HideAds();
bool IsAdsVisible();
bool IsAdsReallyVisible();
engine::Vector2 GetAdsRealSize(char adSize);
void ShowFeedList(float x, float y, float width, float height);
void HideFeedList();

// Interstitials.
void PrepareAdsFullScreen(const std::string& interstitialId);
void ShowAdsFullScreen();
bool IsInterstitialReady();
void SetUseReplacementInterstitial(bool enabled);
void ShowChartboost(ChartboostLocation location);
/// Shows one at most once a run, and never on the very first press after installation.
void ShowChartboostOnPlayButton();
void ChartboostParentControlPass(bool didPass);

// The offer wall.
void ShowOfferwall();
bool IsOfferwallReady();
void CheckOfferwallRewardOnStartup();
int GetOnOfferwallCallbackInvokeListCount();

// Native ads. The info text is "id#unused#description#picture address#title".
void TryGetNativeAdInfo();
std::string GetNativeAdInfo();
void ReportNativeAdShow(const std::string& nativeAdId);
void ReportNativeAdClick(const std::string& nativeAdId);

// The user, as the ad networks know them.
void setGDPRAdsConsent(bool consent);
GDPRConsentStatus GetGDPRAdsConsent();
void setMaxUserID(const std::string& userID);

// More games.
/// Starts the app's own promotion client.
void InitPromote();
bool IsMoreGameEnabled();
void RequestMoreGameData();
void UpdateMoreGameData(const std::string& thisAppId);
void ShowMoreGameButton(int x, int y, int w, int h, const std::string& thisAppId, const std::string& defUrl,
                        char textColor, bool clickCallback);
void HideMoreGameButton();
void ShowMoreGameDialog(const std::string& thisAppId, const std::string& defUrl);
void SetMoreGameDialogClickCallbackEnabled(bool enabled);
void MoreGameDialogClickContinue();
void ReportMoreGameShow(const std::string& param);
void ReportMoreGameClick(const std::string& param);
void NavigateToMiniGame(const std::string& packageId);

}  // namespace playpen::QVUtils
