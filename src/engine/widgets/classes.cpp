#include "engine/widgets/classes.h"

namespace engine {

void RegisterWidgetClasses() {}

}  // namespace engine
