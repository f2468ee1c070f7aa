#include "promotion/classes.h"

#include "promotion/mini_games/promotion_game_item.h"
#include "promotion/more_games/classes.h"
#include "promotion/promote_manager.h"

namespace playpen {

void RegisterPromotionClasses() {
  RegisterMoreGamesClasses();
  Register<PromoteManager, DisplayModel, DisplayInterstitialModel>();
  Register<PromotionItemManager, PromotionGameItem, PromotionGameButton>();
}

}  // namespace playpen
