#include "engine/scene/classes.h"

namespace engine {

void RegisterSceneClasses() {}

}  // namespace engine
