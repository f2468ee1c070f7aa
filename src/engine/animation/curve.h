#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

/// What happens to time beyond the end of a curve or a clip.
enum class WrapMode {
  Once,  ///< Stays at the end; a clip stops playing there.
  Loop,
  PingPong,
  Hold,  ///< Stays at the end; a clip goes on playing.
};

/// Brings `time` into the range from 0 to `length`.
float WrapTime(double time, float length, WrapMode mode);

/// A point of a curve. Tangents are slopes; an infinite one makes a step.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const Keyframe&) const = default;
  static void Describe(ClassBuilder<Keyframe>& type);
};

/// A number over time: cubic pieces between keys.
class AnimationCurve {
 public:
  WrapMode preWrapMode = WrapMode::Once;
  WrapMode postWrapMode = WrapMode::Once;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  /// In order of time.
  const std::vector<Keyframe>& keys() const { return m_keys; }
  void SetKeys(std::vector<Keyframe> keys);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;

  bool operator==(const AnimationCurve&) const = default;
  static void Describe(ClassBuilder<AnimationCurve>& type);

 private:
  std::vector<Keyframe> m_keys;
};

}  // namespace engine
