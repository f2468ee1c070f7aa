/*
 * Turns a pair of bounds into a draw, or into its first bound when the draw is switched off.
 */
#include "toolkit/effects/random_range.h"

#include <algorithm>
#include <cmath>

#include "toolkit/scene/game_utils/values.h"

namespace playpen::RandomRange {
namespace {

/// Leaves room to double a count.
constexpr float kLargestCount = 1e9f;

int WholePart(float bound) {
  // The cap comes before the cast, which is undefined for values beyond int; fmin also turns a NaN
  // into the cap.
  return static_cast<int>(std::fmin(std::abs(bound), kLargestCount));
}

}  // namespace

float GetRandomFloatNumber(Vector2 range) {
  return GameUtils::NumberRange(std::abs(range.x), std::abs(range.y)).Get();
}

int GetRandomIntNumber(Vector2 range) {
  const int first = WholePart(range.x);
  const int second = WholePart(range.y);
  // {3, -5.9} becomes 3 and 5: 3 plus 0 to 2.
  return std::min(first, second) + GameUtils::RandomInt(std::abs(first - second) + 1);
}

float Seconds(Vector2 range, bool random) {
  return random ? GetRandomFloatNumber(range) : std::abs(range.x);
}

int Count(Vector2 range, bool random) {
  return random ? GetRandomIntNumber(range) : WholePart(range.x);
}

}  // namespace playpen::RandomRange
