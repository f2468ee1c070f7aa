#pragma once

#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "foundation/vocabulary.h"

/// What lies under or behind what, by physics rays.
namespace playpen::GameUtils {

/// How far from an object's centre the best-hit search probes when it is given no size.
inline constexpr float s_raycastDiffusionLength = 100;

/// The running best of a search: the most hits, then the nearest centre, then chance.
class RaycastHitInfo {
 public:
  Ref<GameObject> Object;
  int HitNumber = 0;
  float CenterDistance = 0;

  /// An object without hits never counts.
  void SetNew(const Ref<GameObject>& obj, int hitNumber, float centerDistance);
  /// One of those that are tied for the best, or nothing.
  Ref<GameObject> GetRaycastHitBest();

 private:
  std::vector<Ref<GameObject>> m_equalToList;
};

/// Whether the camera's ray through a point, or through `toRay`, meets a 3D collider of `target` itself, in
/// front of others or behind them. Without a camera the UI camera is used.
bool RayCastHit2D(const Ref<GameObject>& target, Vector3 point, const Ref<engine::Camera>& camera = nullptr);
bool RayCastHit2D(const Ref<GameObject>& target, const Ref<GameObject>& toRay,
                  const Ref<engine::Camera>& camera = nullptr);
/// The same on the layer named `mask` and within `distance`.
bool RayCastHit2D(const Ref<GameObject>& target, const Ref<GameObject>& toRay, const std::string& mask,
                  float distance, const Ref<engine::Camera>& camera = nullptr);

/// The candidate that lies best under nine points of `viewTo`, spread by `width` and `height` in its own
/// space. With `ignoreToRay`, `viewTo` itself is no candidate.
Ref<GameObject> UtilRaycastHitBest2D(const std::vector<Ref<GameObject>>& candidates,
                                     const Ref<GameObject>& viewTo, float width, float height,
                                     bool ignoreToRay);

/// Whether the screen point hits a 2D collider of `go`: as the first hit, or with `rayCastAll` as any.
bool IsScreenPointHitGameObject2D(Vector3 screenPt, const Ref<GameObject>& go,
                                  const Ref<engine::Camera>& camera, engine::RaycastHit2D& hitInfo,
                                  bool rayCastAll);

/// Turns a dynamic 2D body to face its motion; one that is mirrored in x faces against it.
void UpdateRigidbody2DRotation(const Ref<GameObject>& object);

void DescribeHits(StaticBuilder& type);

}  // namespace playpen::GameUtils
