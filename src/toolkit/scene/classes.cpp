#include "toolkit/scene/classes.h"

namespace playpen {

void RegisterSceneToolkitClasses() {}

}  // namespace playpen
