/*
 * Pins down edge cases of number parsing, text filling, UTF-8, rotations, the calendar and random
 * ranges.
 */
#include "engine/core/calendar.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using test::Near;

TEST(Text, OnlyAWholeNumberParses) {
  EXPECT_EQ(text::ParseInt(" +12 "), 12);
  EXPECT_EQ(text::ParseFloat("-1.5e2"), -150);
  for (const char* bad : {"", "1x", "1.5", "+-1", "99999999999"}) EXPECT_FALSE(text::ParseInt(bad)) << bad;
}

TEST(Text, FillLeavesUnknownPlacesAndFilledValuesAlone) {
  // The value {1} put in for {0} is not filled again, and {2} stays because there are only two
  // values.
  EXPECT_EQ(text::Fill("{1}{0} {2} {x} {", {"{1}", "b"}), "b{1} {2} {x} {");
}

TEST(Text, Utf8RoundTripsAndMalformedBytesAreReplaced) {
  EXPECT_EQ(text::EncodeUtf8(U"aé熊🧸"), "aé熊🧸");
  EXPECT_EQ(text::DecodeUtf8("aé熊🧸"), U"aé熊🧸");
  // An overlong zero, a sequence cut short and a surrogate become one replacement character each,
  // not one per byte.
  EXPECT_EQ(text::DecodeUtf8("\xC0\x80|\xE7\x86|\xED\xA0\x80"), U"\uFFFD|\uFFFD|\uFFFD");
}

TEST(Maths, EulerAnglesTurnAboutZThenXThenY) {
  EXPECT_THAT(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), Near(Vector3(0, 0, 1)));
  EXPECT_THAT(ToEuler(FromEuler({-20, 130, -10})), Near(Vector3(340, 130, 350), 0.01f));
  // At 90 degrees about X the other two turns share an axis, so only 50 - 20 = 30 can be told.
  EXPECT_THAT(ToEuler(FromEuler({90, 50, 20})), Near(Vector3(90, 30, 0), 0.1f));
}

using TimeAndChance = test::EngineTest;

TEST_F(TimeAndChance, ASetCalendarRunsWithTheUnscaledClock) {
  Calendar::Set({2024, 2, 28, 23, 59, 59}, 8 * 60);
  Time::SetTimeScale(0);
  Advance(2);
  EXPECT_EQ(Calendar::Now().Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 00:00:01");
  // Local midnight, 8 hours ahead of UTC, is 16:00 of the day before.
  EXPECT_EQ(Calendar::UtcNow().hour, 16);
  EXPECT_EQ(Calendar::Now().date().AddDays(1), (DateTime{2024, 3, 1}));
}

TEST_F(TimeAndChance, AnIntegerRangeNeverReachesItsEnd) {
  Random::SetSource([] { return 0.999999; });
  // The range holds six values, -3 to 2, and a source just below 1 picks the last.
  EXPECT_EQ(Random::Range(-3, 3), 2);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
