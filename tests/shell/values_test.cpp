/*
 * Checks the geometry, number, colour, text and date helpers against values worked out by hand.
 * The first tests call plain functions with tables of inputs, many of them degenerate. The last
 * fixture starts an engine run, because its helpers read the screen's density and the calendar.
 */
#include "shell/utils/values.h"

#include <cmath>

#include "engine/core/calendar.h"
#include "engine/device/screen.h"
#include "shell/utils/geometry.h"
#include "support/engine_test.h"

namespace playpen::QVUtils {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Polygon = std::vector<Vector2>;
using test::Near;

TEST(Geometry, FindsTheClosestPointOfASegment) {
  // Each case holds the point, the closest point, the distance and the result. The result tells
  // whether the foot of the perpendicular falls on the segment, with the far end included and the
  // start not. For (4, 15) the nearest is the end (1, 11), 3 across and 4 up, hence 5.
  const std::tuple<Vector2, Vector2, float, bool> cases[] = {{{4, 4}, {1, 4}, 3, true},
                                                             {{0, 11}, {1, 11}, 1, true},
                                                             {{3, 1}, {1, 1}, 2, false},
                                                             {{4, 15}, {1, 11}, 5, false}};
  Vector2 closest;
  float distance = 0;
  for (const auto& [point, expected, expectedDistance, isBeside] : cases) {
    EXPECT_EQ(ClosestPointOnLine({1, 1}, {1, 11}, point, closest, distance), isBeside);
    EXPECT_THAT(closest, Near(expected));
    EXPECT_FLOAT_EQ(distance, expectedDistance);
  }
  // A segment of no length is treated as a point.
  EXPECT_FALSE(ClosestPointOnLine({1, 1}, {1, 1}, {1, 3}, closest, distance));
  EXPECT_EQ(distance, 2);
}

TEST(Geometry, AnglesAndSidesHaveASign) {
  EXPECT_NEAR(CalcIncludedAngle(Vector2(1, 0), Vector2(2, 2)), 45, 1e-3);
  EXPECT_NEAR(CalcIncludedAngle(Vector2(1, 0), Vector2(-1, 0)), -180, 1e-3);
  // The heights 9 and 5 play no part; only x and z are compared.
  EXPECT_NEAR(CalcIncludedAngle(Vector3(1, 9, 0), Vector3(0, 5, -1)), -90, 1e-3);
  EXPECT_EQ(IsPointOnLine({1, 1}, {0, 0}, {2, 2}), 0);
  // The size is twice the area of the triangle, 2 * 1, and it is positive to the left of the line.
  EXPECT_EQ(IsPointOnLine({0, 1}, {0, 0}, {2, 0}), 2);
  // The crossing lies beyond both pairs of points, so they stand for endless lines. Parallel ones
  // give no finite result.
  EXPECT_THAT(CalcLineIntersection({0, 0}, {1, 1}, {5, 1}, {6, 0}), Near(Vector2(3, 3)));
  EXPECT_FALSE(std::isfinite(CalcLineIntersection({0, 0}, {1, 1}, {1, 0}, {2, 1}).x));
}

TEST(Geometry, APointInANotchIsOutside) {
  // The notch reaches down to (2, 1), so (2, 2) lies in the gap.
  const Polygon notched = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
  EXPECT_TRUE(IsPointInPoly({3.5f, 2}, notched));
  EXPECT_TRUE(IsPointInPoly({0.5f, 1}, notched));
  EXPECT_FALSE(IsPointInPoly({2, 2}, notched));
  EXPECT_FALSE(IsPointInPoly({0, 0}, {}));
}

TEST(Geometry, ThinningDropsFlatCornersAndEndsForEveryInput) {
  // The polygon is closed, so a flat corner is also found in first place, as in the second case.
  // Points on one line shrink to the first of them, and an empty input gives no polygon.
  const std::pair<Polygon, std::optional<Polygon>> cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, Polygon{{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {{{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, Polygon{{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {{{0, 0}, {1, 0}, {2, 0}}, Polygon{{0, 0}}},
      {{{3, 3}, {1, 0}}, Polygon{{3, 3}}},
      {{{3, 3}}, Polygon{{3, 3}}},
      {{}, std::nullopt}};
  for (const auto& [polygon, expected] : cases) {
    // Filled beforehand, so a result that was not written would show.
    std::optional<Polygon> thinned = Polygon{{9, 9}};
    OptimizePolygon(polygon, thinned, 0.01f);
    EXPECT_EQ(thinned, expected);
  }
}

TEST(Values, TheSoftClampGivesAtMostItsBuffer) {
  // The excess over the limits levels off at 2, a fifth of the range of 10.
  for (const auto& [value, expected] :
       {std::pair{5.f, 5.f}, {10.0005f, 10.f}, {15.f, 11.41421f}, {500.f, 12.f}, {-500.f, -2.f}}) {
    EXPECT_NEAR(Clamp(value, 0, 10, -0.2f, 1), expected, 1e-4) << value;
  }
  EXPECT_EQ(Clamp(7, 3, 3, 0.2f, 0), 3);
}

TEST(Values, TheFastFunctionsTakeAnyNumber) {
  // Angles are cut to whole degrees towards zero: 1.9 gives the sine of 1, -90.7 that of -90. NaN
  // and infinity give 0.
  for (const auto& [angle, sine] :
       {std::pair{1.9f, 0.01745f}, {-90.7f, -1.f}, {450.f, 1.f}, {NAN, 0.f}, {-INFINITY, 0.f}}) {
    EXPECT_EQ(HighPerformanceSin(angle), sine) << angle;
  }
  EXPECT_LE(std::abs(HighPerformanceSin(-3e38f)), 1);
  EXPECT_EQ(HighPerformanceCos(60), 0.5f);
  EXPECT_EQ(Sqrt(0), 0);
  for (float number : {0.01f, 2.f, 1e6f}) EXPECT_NEAR(Sqrt(number) / std::sqrt(number), 1, 0.002);
}

TEST(Values, HuesGoToColoursAndBack) {
  for (int hue = 0; hue < 360; hue += 15) EXPECT_NEAR(RGB2Hue(Hue2RGB(hue, 1)), hue, 1e-3);
  EXPECT_EQ(Hue2RGB(360, 1), (Color{1, 0, 0, 1}));
  // The sign is dropped, so -30 gives the colour of 30. INT_MIN counts as 2147483648, which leaves
  // 128 when divided by 360.
  EXPECT_EQ(Hue2RGB(-30, 0.5f), (Color{1, 0.5f, 0, 0.5f}));
  EXPECT_EQ(Hue2RGB(INT_MIN, 1), Hue2RGB(128, 1));
  EXPECT_EQ(RGB2Hue({0, 0, 1}), 240);
  EXPECT_EQ(RGB2Hue({0.4f, 0.4f, 0.4f}), 0);
}

TEST(Values, ReadsVectorTexts) {
  EXPECT_EQ(ParsePositionString("(3,4)"), Vector2(3, 4));
  // Malformed positions give zero, whereas the parsers below throw when a component is missing.
  for (const char* text : {"", ",", ",4)", "(34)"}) EXPECT_EQ(ParsePositionString(text), Vector2()) << text;
  EXPECT_EQ(ParseVector2String("(1.5, x)"), Vector2(1.5f, 0));
  EXPECT_EQ(ParseVector3String("(1, -2, 3e2)"), Vector3(1, -2, 300));
  EXPECT_THROW(ParseVector2String("(1)"), std::invalid_argument);
  EXPECT_THROW(ParseVector3String("(1, 2)"), std::invalid_argument);
}

TEST(Values, TheDigestIsOfAscii) {
  EXPECT_EQ(Md5(""), "D41D8CD98F00B204E9800998ECF8427E");
  // A character outside ASCII counts as a single question mark, however many bytes it has.
  EXPECT_EQ(Md5("a中"), Md5("a?"));
}

using ValuesOfARun = test::EngineTest;

TEST_F(ValuesOfARun, FollowTheScreenAndTheCalendar) {
  EXPECT_EQ(Dp2Pixel(10.f), 10);
  // Doubles the scale, which was 1 before.
  engine::Screen::SetDpi(320);
  EXPECT_EQ(Dp2Pixel(Vector2(1, 2)), Vector2(2, 4));
  EXPECT_EQ(Pixel2Dp(10.f), 5);
  // Single digits are padded with a zero, so the text keeps its length.
  engine::Calendar::Set({2024, 3, 7, 15, 4, 5});
  EXPECT_EQ(GetSystemYMDHMS(), "20240307150405");
  EXPECT_EQ(GetSystemYMD(), "20240307");
}

}  // namespace
}  // namespace playpen::QVUtils
