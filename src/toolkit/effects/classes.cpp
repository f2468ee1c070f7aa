#include "toolkit/effects/classes.h"

namespace playpen {

void RegisterEffectClasses() {}

}  // namespace playpen
