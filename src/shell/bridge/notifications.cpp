/*
 * Packs reminders into text parameters and sends them to the phone as numbered actions.
 * `AddCommonLocalNotifications` works out seven due times from the current hour, and `Remind`
 * turns each into a wait in seconds and a drawn text.
 */
#include "shell/bridge/notifications.h"

#include "engine/core/calendar.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "shell/bridge/action_text.h"
#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using engine::DateTime;

constexpr int kFirstWakingHour = 6;
// Hour 22 itself still counts as waking, so night begins at 23:00.
constexpr int kLastWakingHour = 22;
constexpr int kNoon = 12;
constexpr int kEvening = 18;

DateTime AtHour(const DateTime& day, int hour) {
  return {day.year, day.month, day.day, hour};
}

void Remind(const std::string& alternatives, const DateTime& now, const DateTime& due) {
  const auto texts = engine::text::Split(alternatives, "|||");
  const std::int64_t seconds = (due.ToMilliseconds() - now.ToMilliseconds()) / 1000;
  // The upper bound has to be exclusive, as the result is used as an index. A text without "|||"
  // is a single piece, and 0 is drawn.
  const int drawn = engine::Random::Range(0, static_cast<int>(texts.size()));
  AddLocalNotification(texts[drawn], static_cast<float>(seconds), false, "notifi.mp3");
}

}  // namespace

void RegisterNotification() {
  CallAction_Void(ACTION_VOID_REGISTER_NOFITIFCATION);
}

void ClearAllLocalNotifications() {
  CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_CLEARALL);
}

void AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                          const std::string& soundFileName) {
  // The fields are divided by "|", so a text must not contain one; `Remind` has split the
  // alternatives by then.
  CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_ADD, fmt::format("{0}|{1}|{2}|{3}", notifiText, waitSecond,
                                                             Flag(clearAllNotifi), soundFileName));
}

void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                 const std::string& day468Msg) {
  const DateTime now = engine::Calendar::Now();
  // The small hours still belong to the day before, and nobody is reminded at night.
  const DateTime today = now.hour < kFirstWakingHour ? now.AddDays(-1) : now;
  const bool atNight = now.hour < kFirstWakingHour || now.hour > kLastWakingHour;
  // On Monday at 10:00 this gives Tuesday at 10:00. Both Monday at 23:00 and Tuesday at 02:00 give
  // Tuesday at 22:00.
  Remind(morrowMsg, now, atNight ? AtHour(today.AddDays(1), kLastWakingHour) : now.AddDays(1));
  // With today as the first day, 2, 4 and 6 days ahead are the third, fifth and seventh.
  for (int days : {2, 4, 6}) Remind(day357Msg, now, AtHour(today.AddDays(days), kNoon));
  for (int days : {3, 5, 7}) Remind(day468Msg, now, AtHour(today.AddDays(days), kEvening));
}

void DescribeNotifications(engine::StaticBuilder& type) {
  type.Static("RegisterNotification", &RegisterNotification)
      .Static("ClearAllLocalNotifications", &ClearAllLocalNotifications)
      .Static("AddLocalNotification", &AddLocalNotification)
      .Static("AddCommonLocalNotifications", &AddCommonLocalNotifications);
}

}  // namespace playpen::QVUtils
