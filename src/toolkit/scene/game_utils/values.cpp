/*
 * Offers small calculations on vectors, colours and numbers, along with random draws. The trimming
 * functions gather the selected components through `Selected`, derive one divisor from them and
 * divide the whole vector by it. `NumberRange` draws through `Random0_1`, so its results fall on
 * the same hundredths of the span. Vectors are passed by value, so the caller's own stay
 * unchanged.
 */
#include "toolkit/scene/game_utils/values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/random.h"
#include "engine/io/system_random.h"

namespace playpen::GameUtils {

namespace {

constexpr int kRandomSteps = 100;
constexpr float kFullChannel = 255;

std::vector<float> Selected(Vector4 vector, std::array<bool, 4> selection) {
  std::vector<float> selected;
  for (int i = 0; i < Vector4::length(); ++i) {
    if (selection[i]) selected.push_back(vector[i]);
  }
  return selected;
}

}  // namespace

NumberRange::NumberRange(float min, float max) : m_min(std::max(min, 0.0f)), m_max(std::max(max, 0.0f)) {
  FixMaxAndMin();
}

void NumberRange::FixMaxAndMin() {
  if (m_min > m_max) std::swap(m_min, m_max);
}

float NumberRange::Get() {
  // The bounds are public and open to scripts, so they may have been changed since construction
  // and are ordered again before each draw. Negative bounds set that way are not raised to 0.
  FixMaxAndMin();
  return engine::LerpUnclamped(m_min, m_max, Random0_1());
}

int NumberRange::GetRandomSeed() {
  int seed = 0;
  std::memcpy(&seed, engine::io::SystemRandomBytes(sizeof seed).data(), sizeof seed);
  return seed;
}

void NumberRange::Describe(ClassBuilder<NumberRange>& type) {
  type.Field("m_min", &NumberRange::m_min).Field("m_max", &NumberRange::m_max);
}

Vector3 LuaVector3MulVector3(Vector3 a, Vector3 b) {
  return a * b;
}

Vector4 VectorMulVector1st(Vector4 a, Vector4 b) {
  return a * b;
}

Vector4 VectorDivVector1st(Vector4 a, Vector4 b) {
  for (int i = 0; i < Vector4::length(); ++i) {
    if (b[i] != 0) a[i] /= b[i];
  }
  return a;
}

Vector4 OnlySetVectorOne(float f, Vector4 old, PointType t) {
  // The enum's values double as component indices, so its order must stay x, y, z, w. A value
  // outside it returns the vector unchanged.
  if (t >= PointType::x && t <= PointType::w) old[static_cast<int>(t)] = f;
  return old;
}

Vector4 OnlySetVectorXY(float x, float y, Vector4 old) {
  return {x, y, old.z, old.w};
}

Vector4 VectorTrim1(Vector4 old, bool x, bool y, bool z, bool w) {
  float sum = 0;
  for (const float component : Selected(old, {x, y, z, w})) sum += component;
  // Selecting x and y of (1, 3, 8, 0) gives a sum of 4 and the result (0.25, 0.75, 2, 0):
  // components that were not selected are divided too. The sum is also 0 when nothing is selected
  // or when opposite signs cancel out.
  return sum == 0 ? old : old / sum;
}

Vector4 VectorTrim2(Vector4 old, bool x, bool y, bool z, bool w) {
  const auto sizes = Selected(glm::abs(old), {x, y, z, w});
  // Selecting x and y of (2, -4, 6, 0) divides by 2 and gives (1, -2, 3, 0). Signs survive,
  // because only the divisor uses magnitudes.
  return sizes.empty() ? old : old / *std::min_element(sizes.begin(), sizes.end());
}

Vector4 VectorTrim3(Vector4 old, bool x, bool y, bool z, bool w) {
  const auto sizes = Selected(glm::abs(old), {x, y, z, w});
  return sizes.empty() ? old : old / *std::max_element(sizes.begin(), sizes.end());
}

Vector2 GetDrawScaleMatch(Vector2 tarVec, Vector2 nowVec, Vector2 vecBase) {
  return vecBase * (tarVec.x / nowVec.x);
}

void ColorTrim(Color& color) {
  for (float* channel : {&color.r, &color.g, &color.b, &color.a}) {
    // Each channel is judged alone: 51 becomes 0.2, 300 is capped to 1, and exactly 1 stays full
    // rather than becoming 1/255.
    if (*channel > 1) *channel = std::min(*channel, kFullChannel) / kFullChannel;
  }
}

bool FloatEquals(float a, float b) {
  // With a fixed step of 0.02, values up to 0.01 apart count as equal.
  return std::abs(a - b) <= Time::fixedDeltaTime() / 2;
}

bool CompareAbs(float num, float reference) {
  // For a reference of -5, -6 has passed it, while -5 and 3 have not.
  return (reference > 0 && num > reference) || (reference < 0 && num < reference) ||
         FloatEquals(reference, 0);
}

float Random0_1() {
  // The upper bound of `Range` is exclusive, so the added 1 lets the result reach exactly 1.
  return static_cast<float>(engine::Random::Range(0, kRandomSteps + 1)) / kRandomSteps;
}

int RandomInt(int number) {
  if (number < 0) throw engine::Error("RandomInt needs a number that is not negative");
  return engine::Random::Range(0, number);
}

void DescribeValues(StaticBuilder& type) {
  type.Constant("ErrVector3", ErrVector3)
      .Static("LuaVector3MulVector3", LuaVector3MulVector3)
      .Static("VectorMulVector1st", VectorMulVector1st)
      .Static("VectorDivVector1st", VectorDivVector1st)
      .Static("OnlySetVectorOne", OnlySetVectorOne)
      .Static("OnlySetVectorXY", OnlySetVectorXY)
      .Static("VectorTrim1", VectorTrim1)
      .Static("VectorTrim2", VectorTrim2)
      .Static("VectorTrim3", VectorTrim3)
      .Static("GetDrawScaleMatch", GetDrawScaleMatch)
      .Static("ColorTrim",
              [](Color color) {
                // Works on a copy, so scripts must take the trimmed colour from the return value.
                ColorTrim(color);
                return color;
              })
      .Static("FloatEquals", FloatEquals)
      .Static("CompareAbs", CompareAbs)
      .Static("Random0_1", Random0_1)
      .Static("RandomInt", RandomInt);
}

}  // namespace playpen::GameUtils
