#pragma once

namespace playpen {

/// Makes this folder's classes known to templates and scripts.
void RegisterSceneToolkitClasses();

}  // namespace playpen
