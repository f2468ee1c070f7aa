#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// A date and a time of day, in no zone of its own.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  /// Both count from 1970-01-01 00:00 of the same zone. Fields beyond their range carry over.
  static DateTime FromMilliseconds(std::int64_t milliseconds);
  std::int64_t ToMilliseconds() const;

  DateTime date() const { return {year, month, day}; }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;

  /// With the patterns of `strftime`, such as "%Y-%m-%d".
  std::string Format(const char* pattern) const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// The date and the time: the machine's, unless a test has set them.
namespace Calendar {

DateTime Now();
DateTime UtcNow();
std::int64_t UnixMilliseconds();
/// How far local time is ahead of UTC.
int UtcOffsetMinutes();

/// From now on the calendar runs from this local time, with the engine's unscaled clock.
void Set(const DateTime& local, int utcOffsetMinutes = 0);

}  // namespace Calendar
}  // namespace engine
