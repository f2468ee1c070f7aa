/*
 * Answers questions about the phone, the installation and the app's review status, mostly by
 * sending a numbered question to the Java side. Three answers are kept after the first success,
 * while the others are asked for on each call. The first-run state and the native version flag
 * live in the preferences instead, and `Start` has to run once per launch to keep them right.
 */
#include "shell/bridge/phone_info.h"

#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

namespace Preferences = engine::Preferences;

// Both keys count as 1 while unset. The first launch clears only `kNeverStartedKey`, so
// `kFirstRunKey` still reads 1 for that whole session; the second launch clears it.
constexpr const char* kFirstRunKey = "isFirstRunAfterInstall";
constexpr const char* kNeverStartedKey = "isFirstRunAfterInstall2";
constexpr const char* kNewNativeVersionKey = "IsNewKestoAndroidNativeVersion";
constexpr int kNativeVersion = 2;

// Unset means not answered yet, whereas an empty text is an answer and is kept.
struct CachedAnswers {
  std::optional<std::string> sChannelName;
  std::optional<std::string> s_deviceType;
  std::optional<std::string> s_storeName;
};

/// Null is no answer, so the question is put again next time.
std::string AskOnce(int action, std::optional<std::string> CachedAnswers::*cache) {
  // A reference into the slot, so that the assignment below fills the cache itself.
  std::optional<std::string>& answer = engine::Slot<CachedAnswers>().*cache;
  if (!answer) answer = CallAction_Retstr(action);
  return answer.value_or("");
}

/// Scripts that also run on other platforms ask these.
void DescribeOtherPlatforms(engine::StaticBuilder& type) {
  // Fixed answers, so that such scripts take their ordinary path without a question to the phone.
  for (const char* name :
       {"IsIPhone", "IsIPad", "IsIPhone5", "IsIosLowPerformanceDevice", "IsIosLowPerformanceDeviceIPad2",
        "IsIosLowPerformanceDeviceIPad2Mini1", "IsIosRetina", "HasIDFA", "IsAuditPackage"}) {
    type.Static(name, [] { return false; });
  }
  // A factor of 1 leaves a size that is multiplied by it unchanged.
  type.Static("getIOSDisplayScaleTimes", [] { return 1.f; });
  type.Static("GetDeviceOSVersion", [] { return 0.f; });
}

}  // namespace

void Start() {
  // Read before either key is written, since it decides which one to clear. From the third launch
  // on, the write changes nothing.
  const bool neverStarted = Preferences::GetInt(kNeverStartedKey, 1) == 1;
  Preferences::SetInt(neverStarted ? kNeverStartedKey : kFirstRunKey, 0);
  Preferences::Save();
  SetKestoNativeAndroidVersion(kNativeVersion);
}

// Reliable only after `Start`: early in the second launch the key is still unset and would read as
// a first run.
bool IsFirstRunAfterInstall() {
  return Preferences::GetInt(kFirstRunKey, 1) == 1;
}

// Tells the phone the version and remembers a yes. Any other answer leaves the stored flag as it
// was, so an earlier yes stays in force.
void SetKestoNativeAndroidVersion(int version) {
  if (AnswersYes(_ACTION_RETSTR_KESTO_ANDROID_NATIVE_VERSION, std::to_string(version))) {
    Preferences::SetInt(kNewNativeVersionKey, 1);
  }
}

// Reads the remembered flag without asking the phone. It is false until a yes has been stored.
bool IsUseNewAndroidAdRule() {
  return Preferences::GetInt(kNewNativeVersionKey, 0) == 1;
}

std::string GetThisAppVerName() {
  return Ask(ACTION_RETSTR_GET_THISAPP_VERSION_NAME);
}

std::string GetAppBundleID() {
  return Ask(_ACTION_RETSTR_GET_ANDROID_PACKAGENAME);
}

// The second id is asked for only when the first comes back empty, so the result may be of either
// kind.
std::string GetDeviceUID() {
  const std::string advertisingId = Ask(ACTION_RETSTR_GET_IDFA_ORIGINAL);
  return advertisingId.empty() ? Ask(ACTION_RETSTR_GET_IDFV_ORIGINAL) : advertisingId;
}

std::string GetDeviceOSFullname() {
  return Ask(_ACTION_RETSTR_GET_DEVICE_OS_FULLNAME);
}

std::string GetVantixStyleDeviceType() {
  return Ask(_ACTION_RETSTR_GET_VANTIX_STYLE_DEVICE);
}

std::string GetLocaleCountryCode() {
  return Ask(_ACTION_RETSTR_LOCALE_COUNTRY_CODE);
}

// "unknown" is put in on the way out and never cached. After a null answer the next call asks
// again, while an empty answer is kept and gives "unknown" from then on.
std::string GetChannelName() {
  const std::string name = AskOnce(_ACTION_RETSTR_GET_KESTO_CHANNEL_NAME, &CachedAnswers::sChannelName);
  return name.empty() ? "unknown" : name;
}

std::string GetDeviceType() {
  return AskOnce(ACTION_RETSTR_GET_DEVICE_TYPE, &CachedAnswers::s_deviceType);
}

std::string GetPlatformStoreName() {
  return AskOnce(_ACTION_RETSTR_GET_PLATFORM_STORE_NAME, &CachedAnswers::s_storeName);
}

// Not cached, like the Wi-Fi and permission checks below, because the answer can change while the
// app runs.
bool IsNetworkAvailable() {
  return AnswersYes(_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE);
}

bool IsWifiNetworkAvailable() {
  return AnswersYes(_ACTION_RETSTR_CHECK_WIFI_AVAILABLE);
}

bool CheckPermission(const std::string& permission) {
  return AnswersYes(_ACTION_RETSTR_HAS_PERMISSION, permission);
}

ReviewStatus IsInReviewStatus() {
  // No answer counts as status 0, but an answer that is not a number throws. The number is cast as
  // it comes, without a check against the names in `ReviewStatus`.
  const std::string answer = CallAction_Retstr(_ACTION_RETSTR_REVIEW_STATUS).value_or("0");
  const std::optional<int> status = engine::text::ParseInt(answer);
  if (!status) throw engine::Error("The review status is not a number: \"" + answer + "\"");
  return static_cast<ReviewStatus>(*status);
}

void DescribePhoneInfo(engine::StaticBuilder& type) {
  type.Constant("DEVICE_ORIENTATION_UNKNOWN", DEVICE_ORIENTATION_UNKNOWN)
      .Constant("DEVICE_ORIENTATION_FACEUP", DEVICE_ORIENTATION_FACEUP)
      .Constant("DEVICE_ORIENTATION_FACEDOWN", DEVICE_ORIENTATION_FACEDOWN)
      .Constant("DEVICE_ORIENTATION_LandscapeLeft", DEVICE_ORIENTATION_LandscapeLeft)
      .Constant("DEVICE_ORIENTATION_LandscapeRight", DEVICE_ORIENTATION_LandscapeRight)
      .Constant("DEVICE_ORIENTATION_Portrait", DEVICE_ORIENTATION_Portrait)
      .Constant("DEVICE_ORIENTATION_PortraitUpsideDown", DEVICE_ORIENTATION_PortraitUpsideDown);
  // These names are the ones scripts call, so renaming a C++ function must leave the text as it
  // is.
  type.Static("IsFirstRunAfterInstall", &IsFirstRunAfterInstall)
      .Static("SetKestoNativeAndroidVersion", &SetKestoNativeAndroidVersion)
      .Static("IsUseNewAndroidAdRule", &IsUseNewAndroidAdRule)
      .Static("GetThisAppVerName", &GetThisAppVerName)
      .Static("GetAppBundleID", &GetAppBundleID)
      .Static("GetDeviceUID", &GetDeviceUID)
      .Static("GetDeviceOSFullname", &GetDeviceOSFullname)
      .Static("GetVantixStyleDeviceType", &GetVantixStyleDeviceType)
      .Static("GetLocaleCountryCode", &GetLocaleCountryCode)
      .Static("GetChannelName", &GetChannelName)
      .Static("GetDeviceType", &GetDeviceType)
      .Static("GetPlatformStoreName", &GetPlatformStoreName)
      .Static("IsNetworkAvailable", &IsNetworkAvailable)
      .Static("IsWifiNetworkAvailable", &IsWifiNetworkAvailable)
      .Static("CheckPermission", &CheckPermission)
      .Static("IsInReviewStatus", &IsInReviewStatus);
  // Scripts pass two texts that mean nothing here.
  type.Static("Start", [](std::optional<std::string>, std::optional<std::string>) { Start(); });
  DescribeOtherPlatforms(type);
}

}  // namespace playpen::QVUtils
