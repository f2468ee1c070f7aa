#include "engine/script/classes.h"

namespace engine {

void RegisterScriptClasses() {}

}  // namespace engine
