/*
 * Registers the promotion classes in one call: those of the more-games part through their own
 * function, then the manager with its display models, the interstitial's data models and panels,
 * and the mini-game items.
 */
#include "promotion/classes.h"

#include "promotion/interstitial/interstitial_parts.h"
#include "promotion/interstitial/interstitial_pic_panel.h"
#include "promotion/interstitial/interstitial_video_panel.h"
#include "promotion/mini_games/promotion_game_item.h"
#include "promotion/more_games/classes.h"
#include "promotion/promote_manager.h"

namespace playpen {

void RegisterPromotionClasses() {
  RegisterMoreGamesClasses();
  Register<PromoteManager, DisplayModel, DisplayInterstitialModel>();
  Register<InterstitialDataModel, PicMaterialModel, VidMaterialModel>();
  Register<InterstitialPicPanel, InterstitialVideoPanel, VideoPlayPanel, FinalPanel, CropToFill, AdMark>();
  Register<PromotionItemManager, PromotionGameItem, PromotionGameButton>();
}

}  // namespace playpen
