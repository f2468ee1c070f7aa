#pragma once

#include "services/services.h"

namespace playpen::services {

/// The redeem server: each code of the folder's "redeem.json" is good once while the program runs.
void AddRedeemRoute(Services& services);

}  // namespace playpen::services
