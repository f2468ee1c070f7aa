#include "services/promotion_routes.h"
#include "services/redeem.h"
#include "services/services.h"

namespace playpen::services {

// The content server needs no route: it is the static tree.
void AddAllRoutes(Services& services) {
  AddRedeemRoute(services);
  AddPromotionRoutes(services);
}

}  // namespace playpen::services
