#pragma once

#include <string>

/// Questions about the phone and the installation. Where the Java side answers null, a text is empty.
namespace playpen::QVUtils {

inline constexpr const char* DEVICE_ORIENTATION_UNKNOWN = "0";
inline constexpr const char* DEVICE_ORIENTATION_FACEUP = "1";
inline constexpr const char* DEVICE_ORIENTATION_FACEDOWN = "2";
inline constexpr const char* DEVICE_ORIENTATION_LandscapeLeft = "3";
inline constexpr const char* DEVICE_ORIENTATION_LandscapeRight = "4";
inline constexpr const char* DEVICE_ORIENTATION_Portrait = "5";
inline constexpr const char* DEVICE_ORIENTATION_PortraitUpsideDown = "6";

enum class ReviewStatus { Uninitialized = -1, NotInReview, InReview };

/// The scripts call this once at each start: it counts the run and introduces the app to the Java side.
void Start();
/// True until the second `Start` after installation.
bool IsFirstRunAfterInstall();
void SetKestoNativeAndroidVersion(int version);
bool IsUseNewAndroidAdRule();

std::string GetThisAppVerName();
std::string GetAppBundleID();
/// The advertising identifier, or failing that the vendor's.
std::string GetDeviceUID();
std::string GetDeviceOSFullname();
std::string GetVantixStyleDeviceType();
std::string GetLocaleCountryCode();

// These three are asked once a run.
/// "unknown" when the Java side names none.
std::string GetChannelName();
std::string GetDeviceType();
std::string GetPlatformStoreName();

bool IsNetworkAvailable();
bool IsWifiNetworkAvailable();
bool CheckPermission(const std::string& permission);
/// Throws when the answer is not a number.
ReviewStatus IsInReviewStatus();

}  // namespace playpen::QVUtils
