#include "services/promotion_routes.h"
#include "services/redeem.h"
#include "services/services.h"
#include "services/summary_route.h"

namespace playpen::services {

// Apart from its summary, the content server is the static tree.
void AddAllRoutes(Services& services) {
  AddSummaryRoute(services);
  AddRedeemRoute(services);
  AddPromotionRoutes(services);
}

}  // namespace playpen::services
