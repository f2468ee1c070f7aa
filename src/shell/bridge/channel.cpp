/*
 * Asks the store channel's Java class what it allows, and sends ad commands to a second Java
 * class. Most questions are a single action number passed to CallAction_RetBool, which rests on
 * CallAction_RetStr; the notch width and the language read the text itself. Nothing is remembered
 * between calls, so an answer may change while the app runs. RegisterChannelClasses makes both
 * groups and the ad levels known to scripts, and has to run before a script uses them.
 */
#include "shell/bridge/channel.h"

#include "engine/core/class.h"
#include "engine/core/text.h"
#include "engine/device/java.h"
#include "foundation/channel.h"
#include "shell/bridge/native_actions.h"
#include "shell/hooks.h"

namespace playpen::QVChannelUtils {

// Result::Text marks the call as a question, and an empty optional stands for a null answer. The
// number goes first and the text last, where PhoneAction::From expects them, so the text is passed
// even when it is empty.
std::optional<std::string> CallAction_RetStr(int actiontype, const std::string& param) {
  return engine::CallJava({"com.kesto.jni.ChannelUtils",
                           "android_call_action_return_string",
                           {actiontype, param},
                           engine::JavaCall::Result::Text});
}

bool CallAction_RetBool(int actiontype) {
  // The comparison is exact, and an empty optional equals no text. So null, "" and "1" all count
  // as no.
  return CallAction_RetStr(actiontype) == QVUtils::ACTION_RESULT_YES;
}

bool IsAllowStore() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_STORE);
}

bool IsOpenStoreOnNetWorkError() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_OPEN_STORE_ON_NETWORK_ERROR);
}

bool IsAllowInfo() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_INFO);
}

bool IsAllowLikeUs() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_LIKEUS);
}

bool IsAllowContactUs() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_CONTACTUS);
}

bool IsAllowRateUs() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_RATEUS);
}

bool IsItemSwitchRedeemCode() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ITEM_SWITCH_REDEEMCODE);
}

bool IsAllowReadBtn() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_READ_BTN);
}

bool IsAllowForParent() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_ALLOW_FORPARENT);
}

bool IsNotchScreen() {
  return CallAction_RetBool(ACTION_RETURN_STR_IS_NOTCHSCREEN);
}

bool IsAllowMoreGame() {
  // Goes to the shell's hook. ACTION_RETURN_STR_IS_ALLOW_MOREGAME is still given to scripts but is
  // not sent from here.
  return shellHooks().IsMoreGameEnabled();
}

int GetNotchWidth() {
  // There are two fallbacks: null becomes the empty text, and a text that doesn't parse becomes 0.
  // "88" gives 88, while null and "wide" give 0.
  return engine::text::ParseInt(CallAction_RetStr(ACTION_RETURN_STR_GET_NOTCH_WIDTH).value_or(""))
      .value_or(0);
}

engine::SystemLanguage GetLanguageByChannel() {
  // Null is passed on as the empty text, so LanguageOfAnswer also makes the choice when the
  // channel is silent.
  return Channel::LanguageOfAnswer(CallAction_RetStr(ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE).value_or(""));
}

static void Describe(engine::StaticBuilder& type) {
  // With these numbers scripts can put a question through CallAction_RetStr on their own.
  type.Constant("ACTION_RETURN_STR_IS_ALLOW_STORE", ACTION_RETURN_STR_IS_ALLOW_STORE)
      .Constant("ACTION_RETURN_STR_IS_OPEN_STORE_ON_NETWORK_ERROR",
                ACTION_RETURN_STR_IS_OPEN_STORE_ON_NETWORK_ERROR)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_INFO", ACTION_RETURN_STR_IS_ALLOW_INFO)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_LIKEUS", ACTION_RETURN_STR_IS_ALLOW_LIKEUS)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_CONTACTUS", ACTION_RETURN_STR_IS_ALLOW_CONTACTUS)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_RATEUS", ACTION_RETURN_STR_IS_ALLOW_RATEUS)
      .Constant("ACTION_RETURN_STR_IS_ITEM_SWITCH_REDEEMCODE", ACTION_RETURN_STR_IS_ITEM_SWITCH_REDEEMCODE)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_READ_BTN", ACTION_RETURN_STR_IS_ALLOW_READ_BTN)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_MOREGAME", ACTION_RETURN_STR_IS_ALLOW_MOREGAME)
      .Constant("ACTION_RETURN_STR_IS_ALLOW_FORPARENT", ACTION_RETURN_STR_IS_ALLOW_FORPARENT)
      .Constant("ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE", ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE)
      .Constant("ACTION_RETURN_STR_IS_NOTCHSCREEN", ACTION_RETURN_STR_IS_NOTCHSCREEN)
      .Constant("ACTION_RETURN_STR_GET_NOTCH_WIDTH", ACTION_RETURN_STR_GET_NOTCH_WIDTH);
  // CallAction_RetBool is wrapped so that scripts can pass a second argument, even null. It is
  // dropped, and the switch is asked with the empty text.
  type.Static("CallAction_RetStr", &CallAction_RetStr)
      .Static(
          "CallAction_RetBool",
          [](int actiontype, std::optional<std::string> /*param*/) { return CallAction_RetBool(actiontype); })
      .Static("IsAllowStore", &IsAllowStore)
      .Static("IsOpenStoreOnNetWorkError", &IsOpenStoreOnNetWorkError)
      .Static("IsAllowInfo", &IsAllowInfo)
      .Static("IsAllowLikeUs", &IsAllowLikeUs)
      .Static("IsAllowContactUs", &IsAllowContactUs)
      .Static("IsAllowRateUs", &IsAllowRateUs)
      .Static("IsItemSwitchRedeemCode", &IsItemSwitchRedeemCode)
      .Static("IsAllowReadBtn", &IsAllowReadBtn)
      .Static("IsAllowForParent", &IsAllowForParent)
      .Static("IsNotchScreen", &IsNotchScreen)
      .Static("IsAllowMoreGame", &IsAllowMoreGame)
      .Static("GetNotchWidth", &GetNotchWidth)
      .Static("GetLanguageByChannel", &GetLanguageByChannel);
}

}  // namespace playpen::QVChannelUtils

namespace playpen::QVAdUtils {

// Goes to AdUtils, not ChannelUtils, and asks for no text result, so there is nothing to return.
void CallAction_Void(int actiontype, const std::string& param) {
  engine::CallJava({"com.kesto.jni.AdUtils", "android_call_action_void", {actiontype, param}});
}

// Sends the level's position in the enum: LEVEL_RESUME goes out as "2". QVUtils::ShowChartboost
// has an enum of its own with another order, so the values can't be exchanged.
void ShowChartboost(ChartboostLevel location) {
  CallAction_Void(ACTION_VOID_SHOW_CHARTBOOST, std::to_string(static_cast<int>(location)));
}

void SetAdSwitch(const std::string& switchTag) {
  CallAction_Void(ACTION_VOID_SET_AD_SWITCH, switchTag);
}

/// Kept for scripts, which set and read it themselves.
struct ScriptFlags {
  bool IOSInGameEnabled = false;
};

static void Describe(engine::StaticBuilder& type) {
  // IOSInGameEnabled is handed over as a function that returns a reference into the slot, so a
  // script's writes and later reads meet in the same place.
  type.Constant("ACTION_VOID_SHOW_CHARTBOOST", ACTION_VOID_SHOW_CHARTBOOST)
      .Constant("ACTION_VOID_SET_AD_SWITCH", ACTION_VOID_SET_AD_SWITCH)
      .StaticField("IOSInGameEnabled", []() -> bool& { return engine::Slot<ScriptFlags>().IOSInGameEnabled; })
      .Static("CallAction_Void", &CallAction_Void)
      .Static("ShowChartboost", &ShowChartboost)
      .Static("SetAdSwitch", &SetAdSwitch);
}

}  // namespace playpen::QVAdUtils

void playpen::RegisterChannelClasses() {
  using enum QVAdUtils::ChartboostLevel;
  engine::RegisterStatic("QVChannelUtils", QVChannelUtils::Describe);
  engine::RegisterStatic("QVAdUtils", QVAdUtils::Describe);
  // The dotted name presents the enum as a member of QVAdUtils. A level added to the enum needs a
  // line here as well before scripts can name it.
  engine::RegisterEnum<QVAdUtils::ChartboostLevel>({{"LEVEL_START_UP", LEVEL_START_UP},
                                                    {"LEVEL_CLICK_PLAY_BUTTON", LEVEL_CLICK_PLAY_BUTTON},
                                                    {"LEVEL_RESUME", LEVEL_RESUME},
                                                    {"LEVEL_PICTURE", LEVEL_PICTURE},
                                                    {"LEVEL_LOADING_IN_GAME", LEVEL_LOADING_IN_GAME},
                                                    {"LEVEL_LOADING_OUT_GAME", LEVEL_LOADING_OUT_GAME}},
                                                   "QVAdUtils.ChartboostLevel");
}
