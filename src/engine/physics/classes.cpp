#include "engine/physics/classes.h"

namespace engine {

void RegisterPhysicsClasses() {}

}  // namespace engine
