/*
 * Converts between date fields and milliseconds since 1970, and tells the present time. The
 * conversions treat the fields as UTC, so local time is simply a count shifted by the offset. Once
 * `Set` has been called, `UnixMilliseconds` and `UtcOffsetMinutes` answer from its slot instead of
 * the system.
 */
#include "engine/core/calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60'000;
constexpr double kSecondsPerDay = 86'400;

struct SetCalendar {
  std::int64_t unixMillisecondsAtStart;
  int utcOffsetMinutes;
};

std::int64_t EngineMilliseconds() {
  return std::llround(Time::preciseUnscaled() * 1000);
}

std::tm ToFields(const DateTime& time) {
  return {.tm_sec = time.second,
          .tm_min = time.minute,
          .tm_hour = time.hour,
          .tm_mday = time.day,
          .tm_mon = time.month - 1,
          .tm_year = time.year - 1900};
}

}  // namespace

DateTime DateTime::FromMilliseconds(std::int64_t milliseconds) {
  // Keeps the fraction from 0 to 999 before 1970 too: -1 gives 999 and second -1, which is
  // 23:59:59.999 on the last day of 1969.
  const int fraction = static_cast<int>((milliseconds % 1000 + 1000) % 1000);
  const std::time_t seconds = (milliseconds - fraction) / 1000;
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
          fields.tm_min,         fields.tm_sec,     fraction};
}

std::int64_t DateTime::ToMilliseconds() const {
  std::tm fields = ToFields(*this);
  // `timegm` accepts fields beyond their range, so month 13 becomes January of the next year.
  return std::int64_t{timegm(&fields)} * 1000 + millisecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return FromMilliseconds(ToMilliseconds() + std::llround(seconds * 1000));
}

// A day is always 24 hours here, as there is no zone whose clocks could change.
DateTime DateTime::AddDays(int days) const {
  return AddSeconds(days * kSecondsPerDay);
}

std::string DateTime::Format(const char* pattern) const {
  std::tm fields = ToFields(*this);
  timegm(&fields);  // Fills in the weekday.
  char text[128];
  // A result that does not fit the buffer, ending included, comes out empty, since `strftime` then
  // answers 0.
  return {text, std::strftime(text, sizeof text, pattern, &fields)};
}

DateTime Calendar::Now() {
  return DateTime::FromMilliseconds(UnixMilliseconds() + UtcOffsetMinutes() * kMillisecondsPerMinute);
}

DateTime Calendar::UtcNow() {
  return DateTime::FromMilliseconds(UnixMilliseconds());
}

std::int64_t Calendar::UnixMilliseconds() {
  if (const auto* set = ExistingSlot<SetCalendar>())
    return set->unixMillisecondsAtStart + EngineMilliseconds();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int Calendar::UtcOffsetMinutes() {
  if (const auto* set = ExistingSlot<SetCalendar>()) return set->utcOffsetMinutes;
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  localtime_r(&now, &fields);
  // The system gives seconds east of UTC, with summer time included.
  return static_cast<int>(fields.tm_gmtoff / 60);
}

void Calendar::Set(const DateTime& local, int utcOffsetMinutes) {
  const std::int64_t utc = local.ToMilliseconds() - utcOffsetMinutes * kMillisecondsPerMinute;
  // Takes off the engine's clock, which `UnixMilliseconds` adds again. Set to 1,000,000 when the
  // engine is at 5,000, it stores 995,000, and answers 1,002,000 when the engine reaches 7,000.
  Slot<SetCalendar>() = {utc - EngineMilliseconds(), utcOffsetMinutes};
}

}  // namespace engine
