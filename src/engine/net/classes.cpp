/*
 * Registers WebRequest, this module's scriptable class, with the engine's class registry.
 */
#include "engine/net/classes.h"

#include "engine/core/class.h"
#include "engine/net/web_request.h"

namespace engine {

void RegisterNetClasses() {
  Register<WebRequest>();
}

}  // namespace engine
