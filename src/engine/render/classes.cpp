#include "engine/render/classes.h"

namespace engine {

void RegisterRenderClasses() {}

}  // namespace engine
