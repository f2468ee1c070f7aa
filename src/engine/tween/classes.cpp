#include "engine/tween/classes.h"

namespace engine {

void RegisterTweenClasses() {}

}  // namespace engine
