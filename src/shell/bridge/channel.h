#pragma once

#include <optional>
#include <string>

#include "engine/device/device.h"

/// What this store channel's build of the Java side allows. Every switch is asked anew on each call.
namespace playpen::QVChannelUtils {

inline constexpr int ACTION_RETURN_STR_IS_ALLOW_STORE = 1000;
inline constexpr int ACTION_RETURN_STR_IS_OPEN_STORE_ON_NETWORK_ERROR = 1001;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_INFO = 1101;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_LIKEUS = 1102;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_CONTACTUS = 1103;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_RATEUS = 1104;
inline constexpr int ACTION_RETURN_STR_IS_ITEM_SWITCH_REDEEMCODE = 1105;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_READ_BTN = 1106;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_MOREGAME = 1107;
inline constexpr int ACTION_RETURN_STR_IS_ALLOW_FORPARENT = 1108;
inline constexpr int ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE = 1402;
inline constexpr int ACTION_RETURN_STR_IS_NOTCHSCREEN = 1501;
inline constexpr int ACTION_RETURN_STR_GET_NOTCH_WIDTH = 1502;

std::optional<std::string> CallAction_RetStr(int actiontype, const std::string& param = {});
/// Whether the switch answers "Y".
bool CallAction_RetBool(int actiontype);

bool IsAllowStore();
bool IsOpenStoreOnNetWorkError();
bool IsAllowInfo();
bool IsAllowLikeUs();
bool IsAllowContactUs();
bool IsAllowRateUs();
bool IsItemSwitchRedeemCode();
bool IsAllowReadBtn();
bool IsAllowForParent();
bool IsNotchScreen();

/// Not the channel's to decide: true once the promotion client has other games to show.
bool IsAllowMoreGame();

/// In pixels; 0 when the answer is not a number.
int GetNotchWidth();

/// Chinese or English: what the channel asks for, or else the nearest to the system's language.
engine::SystemLanguage GetLanguageByChannel();

}  // namespace playpen::QVChannelUtils

/// Commands to the channel's ad side.
namespace playpen::QVAdUtils {

inline constexpr int ACTION_VOID_SHOW_CHARTBOOST = 2000;
inline constexpr int ACTION_VOID_SET_AD_SWITCH = 2100;

enum class ChartboostLevel {
  LEVEL_START_UP,
  LEVEL_CLICK_PLAY_BUTTON,
  LEVEL_RESUME,
  LEVEL_PICTURE,
  LEVEL_LOADING_IN_GAME,
  LEVEL_LOADING_OUT_GAME,
};

void CallAction_Void(int actiontype, const std::string& param);
void ShowChartboost(ChartboostLevel location);
void SetAdSwitch(const std::string& switchTag);

}  // namespace playpen::QVAdUtils

namespace playpen {

/// Makes both known to scripts.
void RegisterChannelClasses();

}  // namespace playpen
