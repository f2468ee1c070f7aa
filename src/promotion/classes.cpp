#include "promotion/classes.h"

#include "promotion/mini_games/promotion_game_item.h"
#include "promotion/promote_manager.h"

namespace playpen {

void RegisterPromotionClasses() {
  Register<PromoteManager, DisplayModel, DisplayInterstitialModel>();
  Register<PromotionItemManager, PromotionGameItem, PromotionGameButton>();
}

}  // namespace playpen
