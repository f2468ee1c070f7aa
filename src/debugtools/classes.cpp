#include "debugtools/classes.h"

namespace playpen {

void RegisterDebugToolClasses() {}

}  // namespace playpen
