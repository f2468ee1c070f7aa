#pragma once

#include "engine/render/camera.h"

namespace engine {

/// The object of the topmost collider that the camera shows at a screen point. Internal to this module.
Ref<GameObject> PickThrough(const Camera& camera, Vector2 screenPoint);

}  // namespace engine
