/*
 * Evaluates keyed curves and wraps time for curves and clips. SetKeys establishes what Evaluate
 * needs: finite times in order. Evaluate brings the time into the range of the keys, looks up the
 * pair around it and leaves the cubic between them to Hermite.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class.h"

namespace engine {
namespace {

// Adds an S-curve between the values to a term for the tangents that is 0 at both keys. From 0 at
// time 0 to 10 at time 2 with flat tangents, time 0.5 gives t = 0.25 and the value 1.5625.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
  if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  const float values = from.value + (to.value - from.value) * t * t * (3 - 2 * t);
  const float slopes = span * t * rest * (from.outTangent * rest - to.inTangent * t);
  return values + slopes;
}

}  // namespace

float WrapTime(double time, float length, WrapMode mode) {
  if (!(length > 0) || std::isnan(time)) return 0;
  if (mode == WrapMode::Once || mode == WrapMode::Hold || std::isinf(time)) {
    return static_cast<float>(std::clamp<double>(time, 0, length));
  }
  const double period = mode == WrapMode::PingPong ? 2.0 * length : length;
  // Rounding down keeps the phase from going negative for times below 0: with Loop and length 2,
  // -0.5 becomes 1.5. With PingPong the period is 4, so time 3 is past the turn and becomes 1.
  const double phase = time - std::floor(time / period) * period;
  return static_cast<float>(std::clamp<double>(phase > length ? period - phase : phase, 0, length));
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
  return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  // The tangents stay 0, so the curve starts and ends flat.
  return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::erase_if(keys, [](const Keyframe& key) { return !std::isfinite(key.time); });
  // Stable, so that keys at one time keep their order and make a jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  m_keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  const float start = m_keys.front().time;
  const float end = m_keys.back().time;
  // Negated so that NaN is wrapped as well, which gives the start.
  if (!(time >= start && time <= end)) {
    time = start + WrapTime(time - start, end - start, time < start ? preWrapMode : postWrapMode);
  }
  // The next key lies strictly after the time, so the span in Hermite is never 0, and of keys at
  // one time the last counts.
  const auto next = std::partition_point(m_keys.begin() + 1, m_keys.end(),
                                         [&](const Keyframe& key) { return key.time <= time; });
  return next == m_keys.end() ? m_keys.back().value : Hermite(next[-1], *next, time);
}

void Keyframe::Describe(ClassBuilder<Keyframe>& type) {
  type.Constructor([](float time, float value, float in, float out) {
        return Keyframe{time, value, in, out};
      })
      .Defaults({0, 0})
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Describe(ClassBuilder<AnimationCurve>& type) {
  type.Constructor<std::vector<Keyframe>>()
      .Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys, kSaved | kScript)
      .Field("preWrapMode", &AnimationCurve::preWrapMode)
      .Field("postWrapMode", &AnimationCurve::postWrapMode)
      .Method("Evaluate", &AnimationCurve::Evaluate)
      .Static("Linear", &AnimationCurve::Linear)
      .Static("EaseInOut", &AnimationCurve::EaseInOut);
}

}  // namespace engine
