/*
 * Stamps ad reports with the local time and zone and posts them as JSON. ReportAd stamps and sends
 * in one go, while Resend posts finished text untouched, so a report sent again keeps its first
 * stamp.
 */
#include "promotion/client/report.h"

#include "engine/core/calendar.h"
#include "promotion/client/requests.h"
#include "promotion/constants.h"

namespace playpen::Report {

std::string TimeZoneText(int utcOffsetMinutes) {
  constexpr int kMinutesPerHour = 60;
  // Division drops the minutes towards zero: 330 gives 5 and "+05:00", -210 gives -3 and
  // "-+03:00".
  const int hours = utcOffsetMinutes / kMinutesPerHour;
  return fmt::format("{}+{:02}:00", hours < 0 ? "-" : "", std::abs(hours));
}

std::string Stamp(ReportRequestModel report) {
  report.localTime = engine::Calendar::Now().Format("%Y-%m-%d %H:%M:%S");
  report.localTimeZone = TimeZoneText(engine::Calendar::UtcOffsetMinutes());
  return engine::ToJson(report).Dump();
}

Routine Resend(std::string appKey, std::string data, Action onAnswered) {
  return Requests::RequestInfo<ReportResponseModel>(MoreGame::C::REPORT_URL_AD(), std::move(data), nullptr,
                                                    std::move(appKey), std::move(onAnswered));
}

Routine ReportAd(std::string appKey, ReportRequestModel report) {
  return Resend(std::move(appKey), Stamp(std::move(report)));
}

}  // namespace playpen::Report
