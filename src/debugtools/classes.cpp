#include "debugtools/classes.h"

#include "debugtools/runtime_debug.h"

namespace playpen {

void RegisterDebugToolClasses() {
  engine::Register<RuntimeDebug>();
}

}  // namespace playpen
