#include "engine/io/classes.h"

namespace engine {

void RegisterIoClasses() {}

}  // namespace engine
