#pragma once

#include "foundation/vocabulary.h"

/// Arithmetic on vectors and colours, tolerant comparison and chance.
namespace playpen::GameUtils {

enum class PointType { x, y, z, w };

/// What the coordinate helpers answer when they have no answer.
inline constexpr Vector3 ErrVector3{-9999, -9999, -9999};
inline constexpr Color s_defaultColor = engine::kClear;

/// A span to draw delays and durations from.
struct NumberRange {
  NumberRange() = default;
  /// A negative bound becomes 0, and the two are put in order.
  NumberRange(float min, float max);

  void FixMaxAndMin();
  /// One of 101 evenly spaced values, both bounds included.
  float Get();
  /// 32 bits from the system's cryptographic source.
  static int GetRandomSeed();

  static void Describe(ClassBuilder<NumberRange>& type);

  float m_min = 0;
  float m_max = 0;
};

Vector3 LuaVector3MulVector3(Vector3 a, Vector3 b);
Vector4 VectorMulVector1st(Vector4 a, Vector4 b);
/// A divisor of 0 counts as 1.
Vector4 VectorDivVector1st(Vector4 a, Vector4 b);
Vector4 OnlySetVectorOne(float f, Vector4 old, PointType t);
Vector4 OnlySetVectorXY(float x, float y, Vector4 old);

/// `old` divided by the sum of the selected components, unless that is 0.
Vector4 VectorTrim1(Vector4 old, bool x, bool y, bool z, bool w);
/// `old` divided by the smallest magnitude among the selected components.
Vector4 VectorTrim2(Vector4 old, bool x, bool y, bool z, bool w);
/// `old` divided by the largest magnitude among the selected components.
Vector4 VectorTrim3(Vector4 old, bool x, bool y, bool z, bool w);

/// `vecBase` scaled by the ratio of the two widths.
Vector2 GetDrawScaleMatch(Vector2 tarVec, Vector2 nowVec, Vector2 vecBase);

/// Reads each channel above 1 as one of 0 to 255.
void ColorTrim(Color& color);

/// Equal within half a fixed step.
bool FloatEquals(float a, float b);
/// Whether `num` has passed `reference` in the reference's own direction; a reference of about 0 is always
/// passed.
bool CompareAbs(float num, float reference);

/// One of 0, 0.01, ..., 1.
float Random0_1();
/// From 0 up to, but not including, `number`, which must not be negative.
int RandomInt(int number);

void DescribeValues(StaticBuilder& type);

}  // namespace playpen::GameUtils
