#include "screens/classes.h"

namespace playpen {

void RegisterScreenClasses() {}

}  // namespace playpen
