#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using Curve = float (*)(float);

// Each family is written once, as its "in" curve; the "out" and "in-out" curves mirror it.

float Linear(float t) {
  return t;
}

float Sine(float t) {
  return 1 - std::cos(t * kPi / 2);
}

template <int kExponent>
float Power(float t) {
  float result = t;
  for (int i = 1; i < kExponent; ++i) result *= t;
  return result;
}

float Expo(float t) {
  return std::exp2(10 * (t - 1));
}

float Circ(float t) {
  return 1 - std::sqrt(1 - t * t);
}

/// `kPeriod` is in units of the curve's own time.
template <float kPeriod = 0.3f>
float Elastic(float t) {
  return Expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

constexpr float kTenPercentOvershoot = 1.70158f;

template <float kOvershoot = kTenPercentOvershoot>
float Back(float t) {
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// The halves of the in-out curves of these two wobble more slowly and swing further than their in curves,
// which would look hurried and timid on half the time.
constexpr auto InOutElastic = Elastic<0.3f * 1.5f>;
constexpr auto InOutBack = Back<kTenPercentOvershoot * 1.525f>;

/// Four arcs of one parabola, each half as long and a quarter as high as the next.
float Bounce(float t) {
  constexpr float kSpan = 2.75f;
  const float x = (1 - t) * kSpan;
  const auto arc = [x](float centre, float halfWidth) {
    return halfWidth * halfWidth - Power<2>(x - centre);
  };
  if (x < 1) return arc(0, 1);
  if (x < 2) return arc(1.5f, 0.5f);
  if (x < 2.5f) return arc(2.25f, 0.25f);
  return arc(2.625f, 0.125f);
}

template <Curve kIn>
float Out(float t) {
  return 1 - kIn(1 - t);
}

template <Curve kIn>
float InOut(float t) {
  return t < 0.5f ? kIn(2 * t) / 2 : 1 - kIn(2 - 2 * t) / 2;
}

template <Curve kLeg>
float Flash(float t) {
  constexpr int kLegs = 3;
  const int leg = static_cast<int>(t * kLegs);
  const float within = t * kLegs - leg;
  return kLeg(leg % 2 == 0 ? within : 1 - within);
}

// In the order of `Ease`, from `Linear` on.
// clang-format off
constexpr std::array<Curve, static_cast<int>(Ease::InOutFlash)> kCurves = {
    Linear,
    Sine,     Out<Sine>,     InOut<Sine>,
    Power<2>, Out<Power<2>>, InOut<Power<2>>,
    Power<3>, Out<Power<3>>, InOut<Power<3>>,
    Power<4>, Out<Power<4>>, InOut<Power<4>>,
    Power<5>, Out<Power<5>>, InOut<Power<5>>,
    Expo,     Out<Expo>,     InOut<Expo>,
    Circ,     Out<Circ>,     InOut<Circ>,
    Elastic<>, Out<Elastic<>>, InOut<InOutElastic>,
    Back<>,    Out<Back<>>,    InOut<InOutBack>,
    Bounce,   Out<Bounce>,   InOut<Bounce>,
    Flash<Linear>, Flash<Power<2>>, Flash<Out<Power<2>>>, Flash<InOut<Power<2>>>,
};
// clang-format on

}  // namespace

float Evaluate(Ease ease, float time) {
  if (!(time > 0)) return 0;
  if (time >= 1) return 1;
  if (ease < Ease::Linear || ease > Ease::InOutFlash) ease = kDefaultEase;
  return kCurves[static_cast<int>(ease) - static_cast<int>(Ease::Linear)](time);
}

}  // namespace engine::tween
