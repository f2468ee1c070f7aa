#include "promotion/classes.h"

namespace playpen {

void RegisterPromotionClasses() {}

}  // namespace playpen
