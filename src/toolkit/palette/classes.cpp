#include "toolkit/palette/classes.h"

namespace playpen {

void RegisterPaletteClasses() {}

}  // namespace playpen
