/*
 * Wraps a timing curve in an asset and gets it back out, with a straight line for no asset.
 */
#include "foundation/animation_curve_asset.h"

#include "engine/core/class.h"

namespace playpen {

engine::AnimationCurve AnimationCurveAsset::ToCurve(const engine::Ref<AnimationCurveAsset>& asset) {
  return asset ? asset->curve : engine::AnimationCurve::Linear(0, 0, 1, 1);
}

// Each call makes a new asset, so equal curves given twice end up in two assets.
engine::Ref<AnimationCurveAsset> AnimationCurveAsset::FromCurve(engine::AnimationCurve curve) {
  auto asset = engine::New<AnimationCurveAsset>();
  asset->curve = std::move(curve);
  return asset;
}

void AnimationCurveAsset::Describe(engine::ClassBuilder<AnimationCurveAsset>& type) {
  type.Field("curve", &AnimationCurveAsset::curve, engine::kSaved);
}

}  // namespace playpen
