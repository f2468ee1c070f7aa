#include "engine/core/classes.h"

namespace engine {

void RegisterCoreClasses() {}

}  // namespace engine
