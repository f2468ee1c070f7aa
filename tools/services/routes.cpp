#include "services/services.h"

namespace playpen::services {

// The content server needs no route: it is the static tree.
void AddAllRoutes([[maybe_unused]] Services& services) {}

}  // namespace playpen::services
