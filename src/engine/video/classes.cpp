#include "engine/video/classes.h"

namespace engine {

void RegisterVideoClasses() {}

}  // namespace engine
