#include "shell/classes.h"

namespace playpen {

void RegisterShellClasses() {}

}  // namespace playpen
