#include "content/classes.h"

namespace playpen {

void RegisterContentClasses() {}

}  // namespace playpen
