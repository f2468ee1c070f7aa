/*
 * Carries numbered actions to the Java side and turns the messages that come back into events.
 * Outgoing calls differ in what they want: nothing, a text at once, or a callback later. A reply
 * enters through `Native_Callback`, which splits it into tag, value and action.
 * `HandleActionCallback` then acts on the number, directly or through the `kPlainEvents` table,
 * and what neither knows goes to the one kept delegate. The subscribers and that delegate live in
 * engine slots, which both directions share. `DescribeBridge` offers the functions, events and
 * action numbers to scripts.
 */
#include "shell/bridge/native_bridge.h"

#include "engine/core/text.h"
#include "engine/device/java.h"
#include "engine/scene/scene.h"
#include "shell/bridge/reward_video.h"
#include "shell/describe.h"
#include "shell/qv_application.h"
#include "shell/qv_sound_2d.h"

namespace playpen::QVUtils {
namespace {

using engine::JavaCall;
using MoreGameEvent = QVApplication::MoreGameEvent;

// Passed as text with each outgoing call, so the compiler cannot notice when the Java class is
// renamed.
constexpr const char* kJavaClass = "qv.utils.KXLibraryAndroidOrrin";

/// Scripts can ask for an instance of the class; it has no members.
struct QVUtilsInstance : engine::Object {};

// A reply carries a tag but no delegate, so the delegate has to be kept from the call until then.
// There is room for one.
struct Bridge {
  OnActionCallbackDelegate last_callback_delegate;
  engine::Ref<engine::Object> s_instance = engine::New<QVUtilsInstance>();
};

/// The actions whose whole effect is an event without arguments.
constexpr std::pair<int, engine::Action Events::*> kPlainEvents[] = {
    {_ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED, &Events::OnMoreGameButtonClickedCallback},
    {_ACTION_VOID_CALLBACK_CB_SHOWPARENTCONTROL, &Events::OnChartboostParentControlCallback},
    {_ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED, &Events::OnMoreGameDialogClickedCallback},
    {_ACTION_VOID_CALLBACK_RATE_CLICKED, &Events::OnRateClickedCallback},
    {_ACTION_VOID_CALLBACK_GIFT_CODE_SUCCESS, &Events::OnHuaWeiGiftCodeSuccessed},
    {_ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL, &Events::OnInterstitialFail},
    {_ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG, &Events::OnShowGDPRDialog},
    {_ACTION_VOID_CALLBACK_FEEDLIST_SHOW, &Events::OnFeedListShow},
    {_ACTION_VOID_CALLBACK_FEEDLIST_HIDE, &Events::OnFeedListHide},
    {_ACTION_VOID_CALLBACK_BANNER_START, &Events::OnBannerShow},
};

// Throws instead of falling back to 0, which would pass for a real tag, id or action. Where an
// empty field is allowed, the caller tests for it first, as `Native_Callback` does.
int ParseNumber(const std::string& text) {
  const std::optional<int> number = engine::text::ParseInt(text);
  if (!number) throw engine::Error("The phone's callback holds \"" + text + "\" where a number belongs");
  return *number;
}

// Leaves the setting behind `QVSound2D::Mute()` alone, so that `SoundBack` can still consult it.
void SoundOff() {
  engine::AudioListener::SetVolume(0);
}

// Goes to full volume, not to the volume before `SoundOff`, and does nothing while the game is
// muted. Calls are not counted: after two `SoundOff`, one `SoundBack` restores the sound.
void SoundBack() {
  if (!QVSound2D::Mute()) engine::AudioListener::SetVolume(1);
}

// The source is stored first because the event does not carry it; a subscriber reads
// `rewardedVideoSource` while it is being called. The message names no lock key, so the last one
// is used, and its tag becomes the event's `rewarded` number.
void ReportRewardVideo(const RewardVideoCallbackDelegate& event, int tag, const std::string& source) {
  events().rewardedVideoSource = source;
  event(GetLastRewardVideoLockKey(), tag);
}

void ReportInterstitial(const engine::Action& event, const std::string& source) {
  events().interstitialSource = source;
  event();
}

// Without an app instance the event is dropped.
void ReportMoreGame(MoreGameEvent event) {
  if (const auto app = QVApplication::AppInstance()) app->OnMoreGameEvent(event);
}

/// `value` is "id" or "id|source".
void ReportAdClick(const std::string& value) {
  // "12|abc" stores "abc" and raises the event with 12. A plain "12" leaves the source of an
  // earlier click in place.
  const auto parts = engine::text::Split(value, "|");
  if (parts.size() > 1) events().adClickSource = parts[1];
  // The id is parsed only when somebody listens, so a malformed one throws only then. The source
  // has been stored either way.
  if (events().OnAdsClick) events().OnAdsClick(ParseNumber(parts[0]));
}

void ReportBannerHidden() {
  engine::Log::Info("OnBannerHide!!!!");
  if (!events().OnBannerHide) return;
  engine::Log::Info("OnBannerHide not null!!!!");
  events().OnBannerHide();
}

/// `value` is "message,argument".
void BroadcastNotification(const std::string& value) {
  // Only the first comma divides: "Show,1,2" sends the message "Show" with the text "1,2". Without
  // a comma nothing is sent, not even a message without an argument.
  const std::size_t comma = value.find(',');
  if (comma != std::string::npos) Broadcast(value.substr(0, comma), value.substr(comma + 1));
}

// True means that the number is in the table, even if nobody has subscribed; otherwise the message
// would go on to the kept delegate.
bool RaisePlainEvent(int action) {
  for (const auto& [number, event] : kPlainEvents) {
    if (number != action) continue;
    (events().*event)();
    return true;
  }
  return false;
}

/// False for an action that has no meaning of its own. Having no subscriber does not matter.
bool HandleActionCallback(int tag, const std::string& value, int action) {
  switch (action) {
    case ACTION_VOID_CONFIRM_QUIT:
      engine::Runtime::Current().RequestQuit();
      break;
    case _ACTION_BACK_WITH_NOTIFICATION:
      BroadcastNotification(value);
      break;
    case _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START:
      SoundOff();
      ReportRewardVideo(events().OnGetFreeRewardVideoStart, tag, value);
      break;
    case _ACTION_VOID_CALLBACK_ADCOLONY_REWARD:
      // Unlocked before the event is raised, so that a subscriber that checks the lock finds it
      // open.
      SetGetFreeUnlocked(GetLastRewardVideoLockKey(), true);
      ReportRewardVideo(events().OnGetFreeRewardVideoCallback, tag, value);
      break;
    case _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP:
      SoundBack();
      ReportRewardVideo(events().OnGetFreeRewardVideoClose, tag, value);
      break;
    case _ACTION_VOID_CALLBACK_INTERSTITIAL_START:
      SoundOff();
      ReportInterstitial(events().OnInterstitialStart, value);
      break;
    case _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP:
      SoundBack();
      ReportInterstitial(events().OnInterstitialStop, value);
      break;
    case _ACTION_VOID_CALLBACK_PAUSE_SOUND:
      SoundOff();
      break;
    case _ACTION_VOID_CALLBACK_RESUME_SOUND:
      SoundBack();
      break;
    case _ACTION_VOID_CALLBACK_MOREGAME_SHOW:
      ReportMoreGame(MoreGameEvent::Show);
      break;
    case _ACTION_VOID_CALLBACK_MOREGAME_CLOSE:
      ReportMoreGame(MoreGameEvent::Close);
      break;
    case _ACTION_VOID_CALLBACK_MOREGAME_SELECTED:
      ReportMoreGame(MoreGameEvent::Selected);
      break;
    // Known, but without effect. Without this case the message would fall through to the kept
    // delegate.
    case _ACTION_VOID_CALLBACK_MOREGAME_DATA_READY:
      break;
    case _ACTION_VOID_CALLBACK_OFFERWALL:
      // The tag field carries the credits here, not a callback tag.
      events().OnOfferwallCallback(tag);
      break;
    case _ACTION_VOID_CALLBACK_ADS_CLICK:
      ReportAdClick(value);
      break;
    case _ACTION_VOID_CALLBACK_BANNER_STOP:
      ReportBannerHidden();
      break;
    case ACTION_VOID_CALLBACK_SHARE_RESULT:
      // Only tag 1 counts as success; 0 or 2 reports false.
      events().OnShareResultCallback(tag == 1, value);
      break;
    case _ACTION_VOID_CALLBACK_REQUEST_PERMISSION:
      events().OnRequestCameraPermissionCallback(value == ACTION_RESULT_YES);
      break;
    default:
      return RaisePlainEvent(action);
  }
  return true;
}

void SendToEveryObject(const std::string& method, std::initializer_list<engine::Any> arguments) {
  // The roots of all scenes are copied before the first message goes out, because a receiver may
  // run code that changes a scene's own list. A root added during the round is therefore not
  // reached.
  std::vector<engine::Ref<engine::GameObject>> roots;
  for (const auto& scene : engine::Scenes::Everything()) {
    roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
  }
  for (const auto& root : roots) {
    if (root) root->BroadcastMessage(method, arguments);
  }
}

// Turns a member pointer into a plain function whose address `StaticField` can take. It asks
// `events()` anew on each call instead of holding on to an address.
template <auto Member>
auto& EventsMember() {
  return events().*Member;
}

void DescribeEvents(engine::StaticBuilder& type) {
  type.StaticField("OnInterstitialStart", &EventsMember<&Events::OnInterstitialStart>)
      .StaticField("OnInterstitialStop", &EventsMember<&Events::OnInterstitialStop>)
      .StaticField("OnInterstitialFail", &EventsMember<&Events::OnInterstitialFail>)
      .StaticField("OnAdsClick", &EventsMember<&Events::OnAdsClick>)
      .StaticField("OnBannerShow", &EventsMember<&Events::OnBannerShow>)
      .StaticField("OnBannerHide", &EventsMember<&Events::OnBannerHide>)
      .StaticField("OnFeedListShow", &EventsMember<&Events::OnFeedListShow>)
      .StaticField("OnFeedListHide", &EventsMember<&Events::OnFeedListHide>)
      .StaticField("OnMoreGameShow", &EventsMember<&Events::OnMoreGameShow>)
      .StaticField("OnMoreGameHide", &EventsMember<&Events::OnMoreGameHide>)
      .StaticField("OnMoreGameButtonClickedCallback", &EventsMember<&Events::OnMoreGameButtonClickedCallback>)
      .StaticField("OnMoreGameDialogClickedCallback", &EventsMember<&Events::OnMoreGameDialogClickedCallback>)
      .StaticField("OnRateClickedCallback", &EventsMember<&Events::OnRateClickedCallback>)
      .StaticField("OnChartboostParentControlCallback",
                   &EventsMember<&Events::OnChartboostParentControlCallback>)
      .StaticField("OnGetFreeRewardVideoStart", &EventsMember<&Events::OnGetFreeRewardVideoStart>)
      .StaticField("OnGetFreeRewardVideoCallback", &EventsMember<&Events::OnGetFreeRewardVideoCallback>)
      .StaticField("OnGetFreeRewardVideoClose", &EventsMember<&Events::OnGetFreeRewardVideoClose>)
      .StaticField("OnOfferwallCallback", &EventsMember<&Events::OnOfferwallCallback>)
      .StaticField("OnShowGDPRDialog", &EventsMember<&Events::OnShowGDPRDialog>)
      .StaticField("OnShareResultCallback", &EventsMember<&Events::OnShareResultCallback>)
      .StaticField("OnRequestCameraPermissionCallback",
                   &EventsMember<&Events::OnRequestCameraPermissionCallback>)
      .StaticField("OnHuaWeiGiftCodeSuccessed", &EventsMember<&Events::OnHuaWeiGiftCodeSuccessed>)
      .StaticField("adClickSource", &EventsMember<&Events::adClickSource>)
      .StaticField("interstitialSource", &EventsMember<&Events::interstitialSource>)
      .StaticField("rewardedVideoSource", &EventsMember<&Events::rewardedVideoSource>);
}

void DescribeActions(engine::StaticBuilder& type) {
// The list macro expands to one {name, number} pair for each action, so an action added to
// `PLAYPEN_NATIVE_ACTIONS` reaches scripts without a change here.
#define PLAYPEN_NAME_ACTION(name, number) {#name, number},
  static constexpr std::pair<const char*, int> kActions[] = {PLAYPEN_NATIVE_ACTIONS(PLAYPEN_NAME_ACTION)};
#undef PLAYPEN_NAME_ACTION
  for (const auto& [name, number] : kActions) type.Constant(name, number);
  type.Constant("ACTION_RESULT_YES", ACTION_RESULT_YES)
      .Constant("ACTION_RESULT_NO", ACTION_RESULT_NO)
      .Constant("ACTION_RESULT_OK", ACTION_RESULT_OK);
}

}  // namespace

Events& events() {
  return engine::Slot<Events>();
}

void CallAction_Void(int actiontype, const std::string& param) {
  engine::CallJava({kJavaClass, "android_callaction_void", {actiontype, param}});
  // Logged after the call, so an action that throws leaves no such line.
  engine::Log::Info("android_callaction_void: {}, param:{}", actiontype, param);
}

// Null and an empty text stay apart in the result. `AskOnce` in phone_info.cpp relies on this to
// tell a missing answer from an empty one.
std::optional<std::string> CallAction_Retstr(int actiontype, const std::string& param) {
  return engine::CallJava(
      {kJavaClass, "android_callaction_retstring", {actiontype, param}, JavaCall::Result::Text});
}

void CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                              OnActionCallbackDelegate callbackDelegate) {
  // Stored before the call, so that a reply sent while the call is still running already finds it.
  // A late reply to an earlier call goes to the new delegate too, and only the tag tells them
  // apart.
  engine::Slot<Bridge>().last_callback_delegate = std::move(callbackDelegate);
  engine::CallJava({kJavaClass, "android_callaction_void_callback", {actiontype, callbackTag, param}});
}

// The order of the fields must match what `Native_Callback` reads. A value that contains the
// separator would make more than three fields, and the message would be ignored.
std::string CallbackMessage(int tag, std::string_view value, int action) {
  return engine::text::Join({std::to_string(tag), std::string(value), std::to_string(action)},
                            ACTION_MESSAGE_SEPARATOR);
}

void Native_Callback(const std::string& param) {
  const auto fields = engine::text::Split(param, ACTION_MESSAGE_SEPARATOR);
  if (fields.size() != 3) return;
  // An empty tag or action counts as 0 and does not throw, unlike other text that is not a number.
  const int tag = fields[0].empty() ? 0 : ParseNumber(fields[0]);
  const int action = fields[2].empty() ? 0 : ParseNumber(fields[2]);
  // The delegate is not cleared after a reply, so it also gets later messages that no event
  // claims. It sees the tag and the value, but not the action.
  if (!HandleActionCallback(tag, fields[1], action))
    engine::Slot<Bridge>().last_callback_delegate(tag, fields[1]);
}

void Broadcast(const std::string& funcName) {
  SendToEveryObject(funcName, {});
}

void Broadcast(const std::string& funcName, const engine::Any& param) {
  SendToEveryObject(funcName, {param});
}

// The callback actions do not raise these two events themselves: showing and closing "more games"
// is reported to the `QVApplication` instance instead.
void InvokeMoreGameEvent(bool isShow) {
  isShow ? events().OnMoreGameShow() : events().OnMoreGameHide();
}

void DescribeBridge(engine::StaticBuilder& type) {
  DescribeActions(type);
  DescribeEvents(type);
  // `Defaults` lets scripts leave out the parameter, as the C++ declarations do. `Overload` picks
  // one of the two `Broadcast` functions, whose bare name would be ambiguous.
  type.StaticProperty("SharedInstance", [] { return engine::Slot<Bridge>().s_instance; })
      .Static("CallAction_Void", &CallAction_Void)
      .Defaults({""})
      .Static("CallAction_Retstr", &CallAction_Retstr)
      .Defaults({""})
      .Static("CallAction_Void_Callback", &CallAction_Void_Callback)
      .Static("Native_Callback", &Native_Callback)
      .Static("Broadcast", Overload<Text>(&Broadcast))
      .Static("Broadcast", Overload<Text, const engine::Any&>(&Broadcast))
      .Static("InvokeMoreGameEvent", &InvokeMoreGameEvent);
}

}  // namespace playpen::QVUtils
