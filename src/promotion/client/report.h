#pragma once

#include "promotion/client/server_models.h"

/// Signed posts to the report server.
namespace playpen::Report {

/// The whole hours, as the server has always got them: "+08:00", and west of Greenwich "-+03:00".
std::string TimeZoneText(int utcOffsetMinutes);

/// The report's JSON, stamped with the present local time and zone.
std::string Stamp(ReportRequestModel report);

/// `onAnswered` is told once the server has taken or refused the report, so that sending it again is of no
/// use.
Routine Resend(std::string appKey, std::string data, Action onAnswered = {});

/// Stamps and sends one report at once, past the queue.
Routine ReportAd(std::string appKey, ReportRequestModel report);

}  // namespace playpen::Report
