/*
 * Builds the addresses of the promotion, report and store pages from the server settings, anew on
 * each call, and answers small questions about time. The paths are appended as plain text, so a
 * server address must not end in a slash.
 */
#include "foundation/constants.h"

#include <fmt/core.h>

#include "engine/core/calendar.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "foundation/channel.h"
#include "foundation/server_settings.h"

namespace playpen::G {

std::string BASE_PROMOTE_URL() {
  return Servers().promotionServer + "/promote_app";
}

std::string AD_URL_INTERSITIAL() {
  return Servers().promotionServer + "/promote_app/cross/ad_info/v1";
}

std::string AD_ICON_ENTRY_URL() {
  return Servers().promotionServer + "/promote_app/more/icon_info/v1";
}

std::string BASE_URL() {
  return Servers().legacyMoreGamesServer;
}

std::string AD_URL_MANAGE_INFO() {
  return BASE_URL() + "/moregame_manage/app/an/ad_manage_info/v0827";
}

std::string REPORT_BASE_URL() {
  return Servers().reportServer + "/v2";
}

// This repeats the "/v2" of REPORT_BASE_URL, so a change of version has to be made in both.
std::string REPORT_URL_AD() {
  return Servers().reportServer + "/v2/promo";
}

std::string DEFAULT_URL_IOS() {
  return Servers().iosDeveloperPage;
}

std::string DEFAULT_URL_IOS_EDU() {
  return Servers().iosEducationDeveloperPage;
}

std::string DEFAULT_URL_ANDROID() {
  if (engine::text::EqualsIgnoringCase(Channel::Name(), "google")) return Servers().googlePlayDeveloperPage;
  return fmt::format("market://details?id={0}", Channel::AppBundleId());
}

bool IsCacheValid(const std::string& path) {
  constexpr int64_t kSecondsPerHour = 3600;
  const auto written = engine::io::ModifiedTime(path);
  const int64_t now = engine::Calendar::UnixMilliseconds() / 1000;
  // A missing time makes the answer false. The limit is 24 * 3600 = 86400 seconds: a file of
  // exactly that age still counts, and one of 86401 does not.
  return written && now - *written <= CACHE_DATA_HOURS * kSecondsPerHour;
}

std::string GetDateString() {
  const engine::DateTime today = engine::Calendar::Now();
  return fmt::format("{0}-{1}-{2}", today.year, today.month, today.day);
}

}  // namespace playpen::G
