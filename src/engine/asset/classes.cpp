#include "engine/asset/classes.h"

namespace engine {

void RegisterAssetClasses() {}

}  // namespace engine
