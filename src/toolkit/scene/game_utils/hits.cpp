/*
 * Finds what lies under an object or a point by casting rays from a camera. The `RayCastHit2D`
 * overloads meet in one helper, which tests 3D colliders in spite of the name, while the
 * screen-point test uses 2D physics. The best-hit search spreads nine probes over `viewTo`, counts
 * for each candidate how many of their rays meet it, and lets `RaycastHitInfo` keep the leader and
 * its ties until one is picked at the end.
 */
#include "toolkit/scene/game_utils/hits.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/widgets/touch_camera.h"
#include "shell/describe.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/game_utils/screen.h"

namespace playpen::GameUtils {

using engine::Camera;
namespace Physics = engine::Physics;

namespace {

constexpr float kReach2D = 1000;

bool IsOnRayThrough(const Ref<GameObject>& target, Vector3 point, Ref<Camera> camera, float distance,
                    int layerMask) {
  if (!camera) camera = engine::TouchCamera::mainCamera();
  if (!target || !camera) return false;
  // The point is projected to the screen and turned back into a ray, so the ray runs from the
  // camera through the point. All hits are gathered because a collider in front would otherwise
  // hide the target.
  const auto hits =
      Physics::RaycastAll(camera->ScreenPointToRay(camera->WorldToScreenPoint(point)), distance, layerMask);
  return std::any_of(hits.begin(), hits.end(), [&](const auto& hit) { return hit.gameObject() == target; });
}

/// A name that no layer bears selects the last layer.
int MaskOfLayer(const std::string& name) {
  // Walks the layers until the name matches and shifts a bit to that place: a match at layer 5
  // gives 1 << 5 = 32. An empty name is kept from matching a layer that has no name, so it runs on
  // to the last one.
  int layer = 0;
  while (layer < engine::Layers::kCount - 1 && (name.empty() || engine::Layers::LayerToName(layer) != name))
    ++layer;
  return 1 << layer;
}

float SpreadOf(float size) {
  return size > 0 ? size : s_raycastDiffusionLength;
}

}  // namespace

// The leader stands in `Object` and only its equals go into the list. Say A has 5 hits at distance
// 10: B with 5 at 10 joins the list, C with 5 at 8 takes the lead and empties it, and D with 4 is
// ignored however near it is. Distances must be exactly equal to tie.
void RaycastHitInfo::SetNew(const Ref<GameObject>& obj, int hitNumber, float centerDistance) {
  if (!obj || hitNumber <= 0) return;
  if (!Object || hitNumber > HitNumber || (hitNumber == HitNumber && centerDistance < CenterDistance)) {
    Object = obj;
    HitNumber = hitNumber;
    CenterDistance = centerDistance;
    m_equalToList.clear();
  } else if (hitNumber == HitNumber && centerDistance == CenterDistance) {
    m_equalToList.push_back(obj);
  }
}

// Adds the leader to its equals before drawing, so with two others tied each of the three has the
// same chance. The call changes the list, and the search makes it once, after the last `SetNew`.
Ref<GameObject> RaycastHitInfo::GetRaycastHitBest() {
  if (!Object) return nullptr;
  m_equalToList.push_back(Object);
  return m_equalToList[engine::Random::Range(0, static_cast<int>(m_equalToList.size()))];
}

bool RayCastHit2D(const Ref<GameObject>& target, Vector3 point, const Ref<Camera>& camera) {
  return IsOnRayThrough(target, point, camera, Physics::kUnlimited, Physics::kDefaultRaycastLayers);
}

bool RayCastHit2D(const Ref<GameObject>& target, const Ref<GameObject>& toRay, const Ref<Camera>& camera) {
  return toRay && RayCastHit2D(target, toRay->transform()->position(), camera);
}

bool RayCastHit2D(const Ref<GameObject>& target, const Ref<GameObject>& toRay, const std::string& mask,
                  float distance, const Ref<Camera>& camera) {
  // `toRay` is tested first because its transform is read for the point.
  return toRay && IsOnRayThrough(target, toRay->transform()->position(), camera, distance, MaskOfLayer(mask));
}

Ref<GameObject> UtilRaycastHitBest2D(const std::vector<Ref<GameObject>>& candidates,
                                     const Ref<GameObject>& viewTo, float width, float height,
                                     bool ignoreToRay) {
  if (!viewTo) return nullptr;
  std::vector<Vector3> probes;
  Get9Position2D({}, SpreadOf(width), SpreadOf(height), probes);
  // The probes are laid out around zero in `viewTo`'s own space and moved to the world once,
  // before the loop, so all candidates are measured against the same points.
  for (Vector3& probe : probes) probe = Location2World(viewTo, probe, true);

  RaycastHitInfo best;
  for (const auto& candidate : candidates) {
    if (!candidate || (ignoreToRay && candidate == viewTo)) continue;
    // Casts one ray per probe, so ten candidates cost ninety rays. The count runs from 0 to 9, and
    // `SetNew` drops a candidate with 0.
    const auto hits = std::count_if(probes.begin(), probes.end(),
                                    [&](Vector3 probe) { return RayCastHit2D(candidate, probe); });
    best.SetNew(candidate, static_cast<int>(hits),
                glm::distance(Location2World(viewTo), Location2World(candidate)));
  }
  return best.GetRaycastHitBest();
}

// Without `rayCastAll` the loop ends at the first hit, and `hitInfo` then holds that hit even if
// it belongs to another object and the answer is false. With it, hits on other objects are passed
// over and the reach is limited to `kReach2D`.
bool IsScreenPointHitGameObject2D(Vector3 screenPt, const Ref<GameObject>& go, const Ref<Camera>& camera,
                                  engine::RaycastHit2D& hitInfo, bool rayCastAll) {
  // Cleared before any return, so the caller never sees the result of an earlier call.
  hitInfo = {};
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(screenPt);
  for (const auto& hit : engine::Physics2D::RaycastAll(ray.origin, ray.direction,
                                                       rayCastAll ? kReach2D : Physics::kUnlimited)) {
    if (rayCastAll && hit.gameObject() != go) continue;
    hitInfo = hit;
    return hit.gameObject() == go;
  }
  return false;
}

void UpdateRigidbody2DRotation(const Ref<GameObject>& object) {
  const auto body = FindComponent<engine::Rigidbody2D>(object);
  if (!body || body->bodyType != engine::RigidbodyType::Dynamic) return;
  // A velocity of (1, 1) gives 45 degrees; on a mirrored body it is negated to (-1, -1), which
  // gives -135. An x scale of 0 counts as mirrored.
  const Vector2 facing = object->transform()->localScale().x > 0 ? body->velocity() : -body->velocity();
  body->MoveRotation(std::atan2(facing.y, facing.x) * engine::kRadiansToDegrees);
}

void DescribeHits(StaticBuilder& type) {
  using Target = const Ref<GameObject>&;
  using Viewer = const Ref<Camera>&;
  type.Static("RayCastHit2D", Overload<Target, Target, Viewer>(&RayCastHit2D))
      .Defaults({Ref<Camera>()})
      .Static("RayCastHit2D", Overload<Target, Vector3, Viewer>(&RayCastHit2D))
      .Defaults({Ref<Camera>()})
      .Static("RayCastHit2D", Overload<Target, Target, Text, float, Viewer>(&RayCastHit2D))
      .Defaults({Ref<Camera>()})
      .Static("UtilRaycastHitBest2D",
              [](const std::optional<std::vector<Ref<GameObject>>>& candidates, Target viewTo, float width,
                 float height, bool ignoreToRay) {
                // A missing list is answered here, as the search itself takes its candidates by
                // reference and needs one.
                return candidates ? UtilRaycastHitBest2D(*candidates, viewTo, width, height, ignoreToRay)
                                  : nullptr;
              })
      .Note(
          "Called as `(candidates, viewTo, width, height, ignoreToRay)`, it answers the candidate that lies "
          "best under `viewTo`, such as the slot under a dragged piece. It casts rays from the UI camera "
          "through nine points of `viewTo`: its centre, and `width` to its left and right, `height` above "
          "and "
          "below it and the four corners between, in `viewTo`'s own units, so the points move, turn and "
          "scale "
          "with it; a `width` or `height` of 0 or less stands for 100. A ray counts for a candidate when it "
          "meets a 3D collider on the candidate itself, not on a child. The candidate that most rays meet "
          "wins; "
          "of those that tie, the one whose centre is nearest `viewTo`'s; of those that still tie, one at "
          "random. With `ignoreToRay`, `viewTo` is skipped when it is in the list. The answer is nothing "
          "when "
          "`viewTo` is missing, the list is missing or empty, or no ray meets any candidate.")
      .Static("IsScreenPointHitGameObject2D", IsScreenPointHitGameObject2D)
      .Static("UpdateRigidbody2DRotation", UpdateRigidbody2DRotation);
}

}  // namespace playpen::GameUtils
