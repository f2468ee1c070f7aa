#include "engine/device/classes.h"

namespace engine {

void RegisterDeviceClasses() {}

}  // namespace engine
