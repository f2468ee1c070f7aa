/*
 * Casts rays from a camera into the physics world to tell whether a screen or world point falls on
 * a given object, and measures objects in screen pixels. Both kinds of test build a ray and leave
 * the decision to RayHits. Scripts get each of them in two forms, with a camera of their own or
 * with the main one.
 */
#include "shell/utils/hit_tests.h"

#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using namespace engine;
using ObjectArgument = const Ref<GameObject>&;
using CameraArgument = const Ref<Camera>&;

// When the ray meets nothing, `hitInfo` keeps what the caller had in it. With `rayCastAll` it is
// written only on success.
bool RayHits(const Ray& ray, ObjectArgument go, RaycastHit& hitInfo, bool rayCastAll) {
  if (!rayCastAll) {
    const std::optional<RaycastHit> nearest = Physics::Raycast(ray);
    if (nearest) hitInfo = *nearest;
    return nearest && nearest->gameObject() == go;
  }
  // Takes the first entry for `go` without comparing distances, so with several colliders on one
  // object it need not be the nearest.
  for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
    if (hit.gameObject() != go) continue;
    hitInfo = hit;
    return true;
  }
  return false;
}

/// Scripts always get the hit as a second result, so the forms without it need no description of their own.
template <class Point, bool (*Test)(Point, ObjectArgument, CameraArgument, RaycastHit&, bool)>
void DescribeHitTest(StaticBuilder& type, const char* name) {
  // Scripts pass a Vector3 for both kinds of test; for a screen point the conversion to `Point`
  // drops z. `Test` is a template argument, so the lambda needs no capture.
  type.Static(name, [](Vector3 point, ObjectArgument go, CameraArgument camera, RaycastHit& hitInfo,
                       bool rayCastAll) { return Test(point, go, camera, hitInfo, rayCastAll); })
      .Defaults({false});
  // The main camera is looked up on each call, so a change of main camera after registration is
  // followed.
  type.Static(name, [](Vector3 point, ObjectArgument go, RaycastHit& hitInfo, bool rayCastAll) {
    return Test(point, go, Camera::main(), hitInfo, rayCastAll);
  });
}

}  // namespace

bool IsScreenPointHitGameObject(Vector2 screenPt, ObjectArgument go, CameraArgument camera,
                                RaycastHit& hitInfo, bool rayCastAll) {
  // The camera is checked first, so without one no ray is built and `hitInfo` stays as it was.
  return camera && RayHits(camera->ScreenPointToRay(screenPt), go, hitInfo, rayCastAll);
}

bool IsScreenPointHitGameObject(Vector2 screenPt, ObjectArgument go, CameraArgument camera, bool rayCastAll) {
  RaycastHit unused;
  return IsScreenPointHitGameObject(screenPt, go, camera, unused, rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, ObjectArgument go, CameraArgument camera,
                               RaycastHit& hitInfo, bool rayCastAll) {
  if (!camera) return false;
  const Vector3 eye = camera->transform()->position();
  // The ray does not end at `worldPoint`: an object behind that point is hit as well, if nothing
  // nearer is in the way or `rayCastAll` is set.
  return RayHits({eye, Normalized(worldPoint - eye)}, go, hitInfo, rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, ObjectArgument go, CameraArgument camera,
                               bool rayCastAll) {
  RaycastHit unused;
  return IsWorldPointHitGameObject(worldPoint, go, camera, unused, rayCastAll);
}

bool ScreenPointRaycastClosestPoint(Vector2 screenPt, RaycastHit& hitInfo, int layerMask, float distance,
                                    CameraArgument camera) {
  // Unlike the tests above, a missing camera means the main one here, which must then exist.
  const Ray ray = (camera ? camera : Camera::main())->ScreenPointToRay(screenPt);
  const std::optional<RaycastHit> nearest = Physics::Raycast(ray, distance, layerMask);
  // On a miss `hitInfo` is left alone, so callers have to look at the result first.
  if (nearest) hitInfo = *nearest;
  return nearest.has_value();
}

Vector3 QueryPositionInScreen(const GameObject& go) {
  // Going through Vector2 removes the depth, so that QueryDistanceInScreen measures across the
  // screen only: (100,200) and (400,600) are 500 apart, however far one lies behind the other.
  return {Vector2(Camera::main()->WorldToScreenPoint(go.transform()->position())), 0};
}

float QueryDistanceInScreen(const GameObject& start, const GameObject& end) {
  return glm::distance(QueryPositionInScreen(start), QueryPositionInScreen(end));
}

void DescribeHitTests(StaticBuilder& type) {
  DescribeHitTest<Vector2, &IsScreenPointHitGameObject>(type, "IsScreenPointHitGameObject");
  DescribeHitTest<Vector3, &IsWorldPointHitGameObject>(type, "IsWorldPointHitGameObject");
  type.Static("ScreenPointRaycastClosestPoint",
              [](Vector3 point, RaycastHit& hitInfo, int layerMask, float distance, CameraArgument camera) {
                return ScreenPointRaycastClosestPoint(point, hitInfo, layerMask, distance, camera);
              })
      .Defaults({nullptr});
  // Scripts pass a camera, but it is always the main one that looks.
  type.Static("QueryPositionInScreen",
              [](const GameObject& go, CameraArgument) { return QueryPositionInScreen(go); })
      .Defaults({nullptr});
  type.Static("QueryDistanceInScreen", &QueryDistanceInScreen);
}

}  // namespace playpen::QVUtils
