#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/routine.h"

/// Constants and waits that several parts of the app share.
namespace playpen::G {

// Waits in scaled time, for routines.
inline constexpr engine::WaitForSeconds QuarterSeconds{0.25f};
inline constexpr engine::WaitForSeconds HalfSeconds{0.5f};
inline constexpr engine::WaitForSeconds OneSecond{1};
inline constexpr engine::WaitForSeconds TwoSeconds{2};
inline constexpr engine::WaitForSeconds ThreeSeconds{3};
inline constexpr engine::WaitForSeconds FiveSeconds{5};
inline constexpr engine::WaitForSeconds TenSeconds{10};

/// The speed limit that background tasks give their downloads.
inline constexpr int64_t SPEED_LIMITATION = 400;

// The most bytes taken of each kind of file from a server that gives no size for it. A server that sends more
// fails that request, and what it sent is not kept.
inline constexpr int64_t MEBIBYTE = 1024 * 1024;
/// A JSON answer: the summary, promotion, the mini-game list, a redeem code.
inline constexpr int64_t DOCUMENT_SIZE_LIMIT = 4 * MEBIBYTE;
/// A pack's "ResourcesManifest.cfg" or "AssetBundle".
inline constexpr int64_t MANIFEST_SIZE_LIMIT = 16 * MEBIBYTE;
/// A picture's file, before it is decoded.
inline constexpr int64_t PICTURE_SIZE_LIMIT = 16 * MEBIBYTE;
/// A promotion video, which is held in memory while it is stored.
inline constexpr int64_t VIDEO_SIZE_LIMIT = 64 * MEBIBYTE;
/// A hot fix's archive.
inline constexpr int64_t ARCHIVE_SIZE_LIMIT = 256 * MEBIBYTE;
inline constexpr int CACHE_DATA_HOURS = 24;
inline constexpr char FrameworkLuaScriptsPath[] = "KXLibraryOrrinHostkit/Luvia/LuaScripts/";

// Requests to the promotion servers, whose addresses come from `Servers()`.
std::string BASE_PROMOTE_URL();
std::string AD_URL_INTERSITIAL();
std::string AD_ICON_ENTRY_URL();
std::string BASE_URL();
std::string AD_URL_MANAGE_INFO();
std::string REPORT_BASE_URL();
std::string REPORT_URL_AD();

// The vocabulary of promotion reports.
inline constexpr char AD_ACTION_GET[] = "get";
inline constexpr char AD_ACTION_BUFFER[] = "buffer";
inline constexpr char AD_ACTION_SHOW[] = "show";
inline constexpr char AD_ACTION_CLICK[] = "click";
inline constexpr char AD_ACTION_INSTALL[] = "install";
inline constexpr char GAME_ACTION_LAUNCH[] = "launch";
inline constexpr char GAME_ACTION_INSTALL[] = "install";
inline constexpr char GAME_ACTION_ACTIVE[] = "active";
inline constexpr char GAME_ACTION_SESSION_IN[] = "sessionIn";
inline constexpr char GAME_ACTION_SESSION_OUT[] = "sessionOut";
inline constexpr char AD_SOURCE_INNER[] = "inner";
inline constexpr char AD_SOURCE_OUTER[] = "outer";
inline constexpr char AD_SOURCE_MOREGAME[] = "moregame";
inline constexpr char AD_SHOW_TYPE_SPLASH[] = "splash";
inline constexpr char AD_SHOW_TYPE_BANNER[] = "banner";
inline constexpr char AD_SHOW_TYPE_INTER[] = "inter";
inline constexpr char AD_SHOW_TYPE_VIDEO[] = "video";
inline constexpr char AD_SHOW_TYPE_FLOAT[] = "float";
inline constexpr char AD_SHOW_TYPE_MOREGAME_BUTTON_MAIN_ENTRY[] = "moregame_butt_main_entry";
inline constexpr char AD_SHOW_TYPE_MOREGAME_BUTTON_GAME_OWN[] = "moregame_butt_game_own";
inline constexpr char AD_SHOW_TYPE_MOREGAME_PROMOTION[] = "moregame_promotion";

// The maker's pages in the stores.
std::string DEFAULT_URL_IOS();
std::string DEFAULT_URL_IOS_EDU();
/// The developer page on the channel "google"; on any other, this app's page in the phone's own store.
std::string DEFAULT_URL_ANDROID();

/// Whether the file exists and was written at most `CACHE_DATA_HOURS` ago.
bool IsCacheValid(const std::string& path);

/// Today's local date, as "2024-3-7".
std::string GetDateString();

}  // namespace playpen::G
