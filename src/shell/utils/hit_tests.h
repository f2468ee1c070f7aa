#pragma once

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

/// Rays from a camera into the 3D world. Where no camera is given, the main camera looks.
namespace playpen::QVUtils {

/// Whether the ray meets a collider on `go` itself; false without a camera. With `rayCastAll` it passes
/// through other colliders. Without it, `hitInfo` is the nearest hit even when that is another object.
bool IsScreenPointHitGameObject(engine::Vector2 screenPt, const engine::Ref<engine::GameObject>& go,
                                const engine::Ref<engine::Camera>& camera, engine::RaycastHit& hitInfo,
                                bool rayCastAll);
bool IsScreenPointHitGameObject(engine::Vector2 screenPt, const engine::Ref<engine::GameObject>& go,
                                const engine::Ref<engine::Camera>& camera, bool rayCastAll = false);

/// The same for the ray from the camera's position through a point of the world.
bool IsWorldPointHitGameObject(engine::Vector3 worldPoint, const engine::Ref<engine::GameObject>& go,
                               const engine::Ref<engine::Camera>& camera, engine::RaycastHit& hitInfo,
                               bool rayCastAll);
bool IsWorldPointHitGameObject(engine::Vector3 worldPoint, const engine::Ref<engine::GameObject>& go,
                               const engine::Ref<engine::Camera>& camera, bool rayCastAll = false);

bool ScreenPointRaycastClosestPoint(engine::Vector2 screenPt, engine::RaycastHit& hitInfo, int layerMask,
                                    float distance, const engine::Ref<engine::Camera>& camera = nullptr);

/// In pixels, with z at 0.
engine::Vector3 QueryPositionInScreen(const engine::GameObject& go);
float QueryDistanceInScreen(const engine::GameObject& start, const engine::GameObject& end);

}  // namespace playpen::QVUtils
