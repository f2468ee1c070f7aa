#include "engine/net/classes.h"

namespace engine {

void RegisterNetClasses() {}

}  // namespace engine
