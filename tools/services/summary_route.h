#pragma once

#include "services/services.h"

namespace playpen::services {

/// Serves the tree's summary with this server's own address in place of each "{server}".
void AddSummaryRoute(Services& services);

}  // namespace playpen::services
