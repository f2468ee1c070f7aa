/*
 * Stands in for the phone's side on a desktop. Call takes what would go to Java and tells
 * questions, which are answered on the spot, from orders, which are carried out and may bring
 * replies. An answer set through SetAnswer or ReadAnswers goes before the fixed table, and the
 * table before the cases in DefaultAnswer. Replies and focus changes wait in m_pending until
 * TakeMessages collects those that are due, so the app never hears a reply from inside its own
 * call.
 */
#include "shell/bridge/desktop_phone.h"

#include <fmt/format.h>

#include "engine/core/calendar.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/io/application.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/native_bridge.h"
#include "shell/bridge/phone_info.h"
#include "shell/qv_application.h"

namespace playpen {
namespace {

using namespace QVUtils;
namespace Application = engine::Application;

// Sent as the value of the ad replies.
constexpr const char* kAdSource = "desktop";
// The time between the reply that an ad or the more-games dialog has opened and the one that it
// has closed.
constexpr double kAdSeconds = 0.5;

/// The answers that never change. Any other question without an answer of its own gets the empty text.
constexpr std::pair<int, const char*> kFixedAnswers[] = {
    {ACTION_RETSTR_GET_DEVICE_MODEL, "Desktop"},
    {_ACTION_RETSTR_BACK_PRESSED, "N"},
    {ACTION_RETSTR_GET_DEVICE_TYPE, "tablet"},
    {ACTION_RETSTR_ADCOLONY_IS_READY, "1"},
    {_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE, "Y"},
    {ACTION_RETSTR_GET_MAC, "02:00:00:00:00:00"},
    {ACTION_RETSTR_GET_DEVICE_OS_VERSION, "12"},
    {_ACTION_RETSTR_GET_PLATFORM_STORE_NAME, "desktop"},
    {_ACTION_RETSTR_GET_MOREGAME_ENABLED, "1"},
    {_ACTION_RETSTR_IS_OFFERWALL_READY, "0"},
    {_ACTION_RETSTR_GET_ADS_REAL_SIZE, "(320,50)"},
    {_ACTION_RETSTR_CHECK_WIFI_AVAILABLE, "Y"},
    {_ACTION_RETSTR_GET_DEVICE_OS_FULLNAME, "Linux"},
    {_ACTION_RETSTR_GET_VANTIX_STYLE_DEVICE, "tablet"},
    {ACTION_RETSTR_INTERSTITIAL_READY, "1"},
    {_ACTION_RETSTR_GET_KESTO_CHANNEL_NAME, "DESKTOP"},
    {_ACTION_RETSTR_KESTO_ANDROID_NATIVE_VERSION, "Y"},
    {_ACTION_RETSTR_GDPR_CONSENT, "1"},
    {_ACTION_GET_PRAISE_REWARD_PARAMS, R"({"ifButtShow": true, "buttCloseCountdown": 3})"},
    {_ACTION_RETSTR_REVIEW_STATUS, "0"},
    {_ACTION_RETSTR_HAS_PERMISSION, "Y"},
    {QVChannelUtils::ACTION_RETURN_STR_GET_NOTCH_WIDTH, "0"},
};

// Takes in the whole range from 1000 to 1501, including numbers that have no name. The language,
// 1402, is left out because it wants a language and not "N"; the notch width, 1502, lies outside
// and has a fixed answer.
bool IsChannelSwitch(int action) {
  using namespace QVChannelUtils;
  return action >= ACTION_RETURN_STR_IS_ALLOW_STORE && action <= ACTION_RETURN_STR_IS_NOTCHSCREEN &&
         action != ACTION_RETURN_STR_GET_SYSTEM_LANGUAGE;
}

std::string MadeFolder(const std::string& path) {
  engine::io::CreateFolders(path);
  return path;
}

// The name comes from the caller. One that IsConfined refuses gets the album folder itself, so the
// answer is still a folder that has been made.
std::string AlbumFolder(const std::string& name) {
  const std::string album = engine::io::JoinPath(Application::persistentDataPath(), "Album");
  return MadeFolder(engine::io::IsConfined(name) ? engine::io::JoinPath(album, name) : album);
}

/// The same for every run on one data folder, and different between installations.
std::string DeviceIdentifier() {
  // The 32 hex digits are cut into groups of 8, 4, 4, 4 and 12, the usual form of a UUID:
  // "0123456789abcdef0123456789abcdef" becomes "01234567-89ab-cdef-0123-456789abcdef".
  const std::string hex = engine::text::ToLower(engine::io::Md5(Application::persistentDataPath()));
  return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                     hex.substr(16, 4), hex.substr(20));
}

std::string TimeZone() {
  // The sign is written once, by itself, and both parts are made positive; otherwise each could
  // bring its own minus. An offset of -210 gives "GMT-03:30" and 480 gives "GMT+08:00".
  const int minutes = engine::Calendar::UtcOffsetMinutes();
  return fmt::format("GMT{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                     std::abs(minutes) % 60);
}

bool SpeaksChinese() {
  using enum engine::SystemLanguage;
  const engine::SystemLanguage language = engine::Device::systemLanguage();
  return language != English && language != Unknown;
}

std::string FirstField(const std::string& text) {
  // Without a "|" find returns npos and the whole text comes back: both "x|y" and "x" give "x".
  return text.substr(0, text.find('|'));
}

}  // namespace

// Calls come as action and text, or as action, tag and text. In the short form the second argument
// is the text, so get_if finds no number and the tag stays unset. A first argument that isn't an
// int, or a last one that isn't a text, throws.
PhoneAction PhoneAction::From(const engine::JavaCall& call) {
  const auto& arguments = call.arguments;
  PhoneAction result{std::get<int>(arguments.at(0)), std::get<std::string>(arguments.back())};
  if (const int* tag = std::get_if<int>(&arguments.at(1))) result.callbackTag = *tag;
  return result;
}

void DesktopPhone::SetAnswer(int action, std::optional<std::string> answer) {
  // A stored nullopt is an answer too, namely null; it is not the same as having no entry, which
  // leads to the default.
  m_answers[action] = std::move(answer);
}

// Expects an object such as {"1000": "Y", "1502": 88, "1104": null}. Texts are taken as they are,
// other values as their JSON text, here "88", and null becomes a null answer. Entries are stored
// one by one, so those before a faulty key remain set when it throws.
void DesktopPhone::ReadAnswers(std::string_view json, std::string_view fileName) {
  const engine::Json answers = engine::Json::Parse(json, fileName);
  if (!answers.isObject()) throw engine::Error(fmt::format("{}: expected an object of answers", fileName));
  for (const auto& [key, value] : answers.members()) {
    const std::optional<int> action = engine::text::ParseInt(key);
    if (!action) throw engine::Error(fmt::format("{}: \"{}\" is not an action's number", fileName, key));
    SetAnswer(*action, value.isNull() ? std::nullopt : std::optional(value.StringOr(value.Dump())));
  }
}

std::optional<std::string> DesktopPhone::Call(const engine::JavaCall& call) {
  const PhoneAction received = PhoneAction::From(call);
  if (call.result != engine::JavaCall::Result::Text) {
    Write(received);
    CarryOut(received);
    return std::nullopt;
  }
  std::optional<std::string> answer = Answer(received);
  // Some questions are asked every frame: each is told once, and again when its answer changes.
  const auto [told, isNew] = m_toldAnswers.try_emplace({received.action, received.text}, answer);
  // A new question was stored by try_emplace just above. For a known one, exchange stores the new
  // answer and hands back the old for comparison: the answers "N", "N", "Y" write the first and
  // the third time.
  if (isNew || std::exchange(told->second, answer) != answer) Write(received);
  return answer;
}

void DesktopPhone::Write(const PhoneAction& received) {
  // The phone's own log, which the app's log switch does not reach.
  fmt::print(stderr, "phone: {} {}\n", received.action, received.text);
}

std::optional<std::string> DesktopPhone::Answer(const PhoneAction& question) const {
  const auto set = m_answers.find(question.action);
  // A set null is returned as null and does not fall through to the default.
  return set == m_answers.end() ? DefaultAnswer(question) : set->second;
}

std::string DesktopPhone::DefaultAnswer(const PhoneAction& question) const {
  // The table is searched first, so a case below for an action listed in it would never be
  // reached.
  for (const auto& [action, answer] : kFixedAnswers) {
    if (action == question.action) return answer;
  }
  switch (question.action) {
    case ACTION_RETSTR_GET_ALBUM_PATH:
      return AlbumFolder(question.text);
    case ACTION_RETSTR_TEMPORARY_PATH:
    case ACTION_RETSTR_IOS_CACHE_PATH:
      return MadeFolder(Application::temporaryCachePath());
    case ACTION_RETSTR_GET_THISAPP_VERSION_NAME:
      return Application::version();
    case _ACTION_RETSTR_GET_ANDROID_PACKAGENAME:
      return Application::identifier();
    case _ACTION_RETSTR_ADS_VISIBLE:
    case _ACTION_RETSTR_ADS_REALLY_VISIBLE:
      return m_bannerShown ? ACTION_RESULT_YES : ACTION_RESULT_NO;
    case ACTION_RETSTR_GET_DEVICE_ORIENTATION:
      // A square window counts as portrait.
      return engine::Screen::width() > engine::Screen::height() ? DEVICE_ORIENTATION_LandscapeLeft
                                                                : DEVICE_ORIENTATION_Portrait;
    case ACTION_RETSTR_GET_IFA:
    case ACTION_RETSTR_GET_UDID:
    case ACTION_RETSTR_GET_IDFA_ORIGINAL:
    case ACTION_RETSTR_GET_IDFV_ORIGINAL:
      return DeviceIdentifier();
    case _ACTION_RETSTR_SYSTEM_UPTIME:
      return std::to_string(static_cast<int>(engine::Time::realtimeSinceStartup()));
    case _ACTION_RETSTR_GET_TIME_ZONE:
      return TimeZone();
    case _ACTION_RETSTR_GET_SYSTEM_LANGUAGE:
      return SpeaksChinese() ? "zh" : "en";
    case _ACTION_RETSTR_LOCALE_COUNTRY_CODE:
      return SpeaksChinese() ? "CN" : "US";
    case _ACTION_RETSTR_GET_LOCALIZED_STR:
      return question.text;
    default:
      // A channel switch is off until an answer is set for it. Other unknown questions get the
      // empty text, not null.
      return IsChannelSwitch(question.action) ? ACTION_RESULT_NO : "";
  }
}

void DesktopPhone::CarryOut(const PhoneAction& order) {
  switch (order.action) {
    case ACTION_VOID_OPENURL:
      return Open(FirstField(order.text));
    case ACTION_VOID_SENDMAIL:
      return Open("mailto:" + FirstField(order.text));
    case ACTION_VOID_CALLBACK_DIALOG_OK:
    case ACTION_VOID_CALLBACK_DIALOG_YESNO:
    case ACTION_VOID_CALLBACK_DIALOG_3BUTTONS:
    case ACTION_VOID_CONFIRM_QUIT:
      return ShowDialog(order);
    case ACTION_VOID_UPLOAD_PHOTO_FACEBOOK:
      return Reply(1, "", ACTION_VOID_CALLBACK_SHARE_RESULT);
    case _ACTION_VOID_SHOW_ADS:
    case _ACTION_VOID_HIDE_ADS:
      return SetBannerShown(order.action == _ACTION_VOID_SHOW_ADS);
    case _ACTION_VOID_MOREGAME_SHOW_DIALOG:
      // Opening is reported without a delay and closing after kAdSeconds, so that the app goes
      // through both states as it would with a real dialog.
      Reply(0, "", _ACTION_VOID_CALLBACK_MOREGAME_SHOW);
      return Reply(0, "", _ACTION_VOID_CALLBACK_MOREGAME_CLOSE, kAdSeconds);
    case ACTION_VOID_CHARTBOOST:
    case _ACTION_VOID_SHOW_ADS_FULLSCREEN:
    case QVAdUtils::ACTION_VOID_SHOW_CHARTBOOST:
      Reply(0, kAdSource, _ACTION_VOID_CALLBACK_INTERSTITIAL_START);
      return Reply(0, kAdSource, _ACTION_VOID_CALLBACK_INTERSTITIAL_STOP, kAdSeconds);
    case ACTION_VOID_ADCOLONY_PLAY_VIDEO:
      Reply(0, kAdSource, _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
      // The reward is queued ahead of the stop with the same delay, and TakeMessages keeps that
      // order for messages due together.
      Reply(1, kAdSource, _ACTION_VOID_CALLBACK_ADCOLONY_REWARD, kAdSeconds);
      return Reply(1, kAdSource, _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP, kAdSeconds);
    case _ACTION_VOID_SHOW_FEEDLIST:
      return Reply(0, "", _ACTION_VOID_CALLBACK_FEEDLIST_SHOW);
    case _ACTION_VOID_HIDE_FEEDLIST:
      return Reply(0, "", _ACTION_VOID_CALLBACK_FEEDLIST_HIDE);
    case _ACTION_VOID_REQUEST_PERMISSION:
      // Permission is granted unless an answer is set for this order: setting "N" plays a refusal.
      return Reply(0, ValueOr(order.action, ACTION_RESULT_YES), _ACTION_VOID_CALLBACK_REQUEST_PERMISSION);
    default:
      // There is no camera, recorder or launcher here, but whoever waits for a reply gets one.
      if (order.callbackTag) Reply(*order.callbackTag, ValueOr(order.action, ACTION_RESULT_NO), order.action);
  }
}

// Unlike Answer, this turns a set null into the empty text, because a reply carries a text. The
// fallback serves only when nothing is set.
std::string DesktopPhone::ValueOr(int action, const std::string& fallback) const {
  const auto set = m_answers.find(action);
  return set == m_answers.end() ? fallback : set->second.value_or("");
}

void DesktopPhone::ShowDialog(const PhoneAction& order) {
  using Buttons = std::vector<std::string>;
  const bool isQuestion = order.action != ACTION_VOID_CALLBACK_DIALOG_OK;
  const bool asksToQuit = order.action == ACTION_VOID_CONFIRM_QUIT;
  // What is replied when nobody is asked: yes to a question, OK to a notice.
  std::string value = ValueOr(order.action, isQuestion ? ACTION_RESULT_YES : ACTION_RESULT_OK);
  // A window opens only if someone is there and no answer is set, so an unattended run never waits
  // for a press.
  if (m_attended && !m_answers.contains(order.action)) {
    // Fields are parted by "|", the title first. hasTitle also serves as the index of the message:
    // "Hi" shows field 0 under the product's name, "Note|Hi" shows field 1 under "Note".
    const Buttons fields = engine::text::Split(asksToQuit && order.text.empty() ? "Quit?" : order.text, "|");
    const bool hasTitle = fields.size() > 1;
    const int chosen =
        engine::window::ShowDialog(hasTitle ? fields[0] : Application::productName(), fields[hasTitle],
                                   isQuestion ? Buttons{"Yes", "No"} : Buttons{"OK"});
    // Only the first button means yes. The dialog with three buttons is shown with these two as
    // well.
    if (isQuestion && chosen != 0) value = ACTION_RESULT_NO;
  }
  // Any reply to the question whether to quit ends the app.
  if (!asksToQuit || value == ACTION_RESULT_YES) Reply(order.callbackTag.value_or(0), value, order.action);
}

void DesktopPhone::Open(const std::string& address) const {
  // Addresses come from servers too, and the desktop would also open files and start programs.
  const bool isWebOrMail =
      address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:");
  if (m_attended && isWebOrMail) engine::window::OpenUrl(address);
}

void DesktopPhone::SetBannerShown(bool shown) {
  // exchange stores the new state and returns the old one. Showing a banner twice in a row reports
  // one start, and hiding one that isn't shown reports nothing.
  if (std::exchange(m_bannerShown, shown) == shown) return;
  Reply(0, "", shown ? _ACTION_VOID_CALLBACK_BANNER_START : _ACTION_VOID_CALLBACK_BANNER_STOP);
}

void DesktopPhone::OnFocusChanged(bool focused) {
  // Only a real change is passed on, so a repeated focus event doesn't make the app enter the
  // foreground twice.
  if (std::exchange(m_inForeground, focused) == focused) return;
  Send(focused ? "ApplicationWillEnterForeground" : "ApplicationDidEnterBackground", std::nullopt, 0);
}

void DesktopPhone::Reply(int tag, const std::string& value, int action, double delay) {
  // The tag, value and action are packed into a single text, as Native_Callback takes one
  // argument.
  Send("Native_Callback", CallbackMessage(tag, value, action), delay);
}

void DesktopPhone::Send(const char* method, std::optional<std::string> argument, double delay) {
  // The due time is on the unscaled clock, so replies also arrive while the game's time is slowed
  // or stopped.
  m_pending.push_back(
      {engine::Time::preciseUnscaled() + delay, {kAppObjectName, method, std::move(argument)}});
}

std::vector<engine::MessageEvent> DesktopPhone::TakeMessages() {
  std::vector<engine::MessageEvent> due;
  // The list is emptied before the loop, which can then put messages that aren't due back into
  // m_pending without disturbing what it walks through. With messages due at 1.0 and 1.5, a call
  // at 1.2 returns the first and keeps the second.
  for (Pending& pending : std::exchange(m_pending, {})) {
    if (engine::Time::HasReachedUnscaled(pending.due)) {
      due.push_back(std::move(pending.message));
    } else {
      m_pending.push_back(std::move(pending));
    }
  }
  return due;
}

}  // namespace playpen
