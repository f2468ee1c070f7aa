/*
 * Gets the GL surface from the window layer, sized to the current screen.
 */
#include "engine/device/gl_context.h"

#include "engine/device/screen.h"
#include "engine/device/window.h"

namespace engine {

void RequireGlContext() {
  window::RequireSurface(Screen::width(), Screen::height());
}

bool HasGlContext() {
  return window::HasSurface();
}

}  // namespace engine
