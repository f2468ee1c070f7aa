#pragma once

#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Vector2 textureCoord;  ///< On a mesh collider.

  /// The collider's own; nothing without a collider.
  Ref<GameObject> gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }

  static void Describe(ClassBuilder<RaycastHit>& type);
};

/// The 3D world. A ray sees the enabled colliders, triggers included, as they are at that moment. It misses a
/// box or a sphere that it starts in, and meets a mesh from either side.
namespace Physics {

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();
inline constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);

/// The nearest hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                  int layerMask = kDefaultRaycastLayers);
/// One hit for each collider, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                   int layerMask = kDefaultRaycastLayers);

Vector3 gravity();
void SetGravity(Vector3 gravity);

void Describe(StaticBuilder& type);

}  // namespace Physics
}  // namespace engine
