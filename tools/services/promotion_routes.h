#pragma once

#include "services/services.h"

namespace playpen::services {

/// The promotion, report and mini-game servers of docs/protocols/promotion.md, answered from the folder's
/// "promotion.json".
void AddPromotionRoutes(Services& services);

}  // namespace playpen::services
