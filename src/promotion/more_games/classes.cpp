/*
 * Registers the folder's component classes, together with the enum that MoreGameIcon has as a
 * saved field.
 */
#include "promotion/more_games/classes.h"

#include "promotion/more_games/embedded_icon.h"
#include "promotion/more_games/icon_script.h"
#include "promotion/more_games/native_ad_ui.h"
#include "promotion/more_games/page_cells.h"
#include "promotion/more_games/promote_ui_script.h"

namespace playpen {

void RegisterMoreGamesClasses() {
  // The names are separate strings, so renaming an enumerator does not change what is registered.
  RegisterEnum<MoreGameType>({{"moregame_butt_main_entry", MoreGameType::moregame_butt_main_entry},
                              {"moregame_butt_game_own", MoreGameType::moregame_butt_game_own}});
  // MoreGameIcon is listed beside its subclasses because its Describe holds the field
  // MoreGameType, which theirs do not repeat.
  Register<MoreGameIcon, EmbededMoreGameScript, NEXOEmbededMoreGameScript, IconScript>();
  Register<MoreGameBigButton, NEXOMoreGameBigButton, MoreGameButtonScript>();
  Register<PageView, PageIndicator, PromoteUIScript, BannerItemScript, TableItemScript>();
  Register<NativeAdUI>();
}

}  // namespace playpen
