#include "engine/canvas/classes.h"

namespace engine {

void RegisterCanvasClasses() {}

}  // namespace engine
