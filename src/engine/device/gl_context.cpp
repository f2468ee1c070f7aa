#include "engine/device/gl_context.h"

#include "engine/device/window.h"

namespace engine {

void RequireGlContext() {
  window::RequireSurface(1363, 768);
}

}  // namespace engine
