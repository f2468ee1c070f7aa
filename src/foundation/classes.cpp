#include "foundation/classes.h"

namespace playpen {

void RegisterFoundationClasses() {}

}  // namespace playpen
