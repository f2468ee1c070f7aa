#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

/// A place within a parent bone.
struct BonePose {
  Vector2 position;
  float rotation = 0;
  Vector2 scale{1, 1};
};

/// A flat affine mapping, such as from a bone's space to its skeleton's.
struct BoneMatrix {
  Vector2 axisX{1, 0};
  Vector2 axisY{0, 1};
  Vector2 origin;

  /// Scales, then rotates, then moves.
  static BoneMatrix Of(const BonePose& pose) {
    const float radians = pose.rotation * kDegreesToRadians;
    const Vector2 heading(std::cos(radians), std::sin(radians));
    return {heading * pose.scale.x, Vector2(-heading.y, heading.x) * pose.scale.y, pose.position};
  }

  Vector2 MapVector(Vector2 vector) const { return axisX * vector.x + axisY * vector.y; }
  Vector2 MapPoint(Vector2 point) const { return origin + MapVector(point); }

  BoneMatrix operator*(const BoneMatrix& child) const {
    return {MapVector(child.axisX), MapVector(child.axisY), MapPoint(child.origin)};
  }
};

}  // namespace engine
