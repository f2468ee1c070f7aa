#pragma once

#include "engine/animation/curve.h"

namespace playpen {

/// A timing curve in an asset of its own, for several components to share.
class AnimationCurveAsset : public engine::Object {
 public:
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  /// The asset's curve; without an asset, the line from (0, 0) to (1, 1).
  static engine::AnimationCurve ToCurve(const engine::Ref<AnimationCurveAsset>& asset);
  static engine::Ref<AnimationCurveAsset> FromCurve(engine::AnimationCurve curve);

  const std::string& ToString() const { return name(); }

  static void Describe(engine::ClassBuilder<AnimationCurveAsset>& type);
};

}  // namespace playpen
