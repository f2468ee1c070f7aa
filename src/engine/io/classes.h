#pragma once

namespace engine {

/// Makes this folder's classes known to templates and scripts.
void RegisterIoClasses();

}  // namespace engine
