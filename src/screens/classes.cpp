/*
 * Registers the component classes of the screens, and the static functions of their managers under
 * text names. RegisterScreenClasses is the way in and calls one helper for the popups and one for
 * the daily bonus. The remaining screens it registers itself.
 */
#include "screens/classes.h"

#include "screens/bonus/daily_bonus.h"
#include "screens/health_notice.h"
#include "screens/launch_scene.h"
#include "screens/loading_scene.h"
#include "screens/popups/claim_coin.h"
#include "screens/popups/game_setting_panel.h"
#include "screens/popups/item_grid.h"
#include "screens/popups/load_from_album.h"
#include "screens/popups/parent_control.h"
#include "screens/popups/redeem_code.h"
#include "screens/popups/show_notify.h"
#include "screens/popups/view_screen_photo.h"
#include "screens/rate_prompts.h"

namespace playpen {
namespace {

// The function is a template argument, so each use yields a plain function of its own that needs
// no captured state. `show` must not be overloaded, or `auto` could not be deduced.
template <auto show>
void DescribeManager(StaticBuilder& type) {
  type.Static("Show", show);
}

void RegisterPopups() {
  Register<BasePanel, ClaimCoinScript, GameSettingPanelScript, IconTextButton, ItemGrid, LoadFromAlbumScript,
           ParentControlScript, RedeemCodeScript, ShowNotifyScript, ViewScreenPhotoScript>();
  RegisterStatic("ClaimCoinManager", &DescribeManager<&ClaimCoinManager::Show>);
  RegisterStatic("GameSettingManager", &DescribeManager<&GameSettingManager::Show>);
  RegisterStatic("LoadFromAlbumManager", &DescribeManager<&LoadFromAlbumManager::Show>);
  RegisterStatic("ParentControlManager", &DescribeManager<&ParentControlManager::Show>);
  RegisterStatic("ShowNotifyManager", &DescribeManager<&ShowNotifyManager::Show>);
  RegisterStatic("ViewScreenPhotoManager", &DescribeManager<&ViewScreenPhotoManager::Show>);
  // Two functions have to be registered here, and DescribeManager takes just one.
  RegisterStatic("RedeemCodeManager", [](StaticBuilder& type) {
    type.Static("Show", &RedeemCodeManager::Show).Static("Close", &RedeemCodeManager::Close);
  });
}

void RegisterDailyBonus() {
  using namespace DailyBonus;
  Register<BonusItemScript, DailyBonusMainScript, FingerHintScript>();
  // DailyBonusManager is a namespace, not a class, so only its function can be registered, under a
  // name given as text.
  RegisterStatic("DailyBonusManager", &DescribeManager<&DailyBonusManager::Show>);
}

}  // namespace

void RegisterScreenClasses() {
  RegisterPopups();
  RegisterDailyBonus();
  Register<RatePrompt, FiveStarRateScript, NEXOFiveStarRateScript>();
  Register<HealthNoticeControl, LaunchSceneScript, LoadingSceneScript>();
}

}  // namespace playpen
