#include "engine/animation/classes.h"

namespace engine {

void RegisterAnimationClasses() {}

}  // namespace engine
