/*
 * Shows or hides the button and answers the component itself, so that calls can be chained. Show
 * starts the promotion client before it picks between the Chinese and the English picture, and it
 * does both again on each call.
 */
#include "promotion/more_games/more_game_button_script.h"

#include "promotion/more_games/big_button.h"
#include "shell/bridge/ads.h"

namespace playpen {

Ref<MoreGameButtonScript> MoreGameButtonScript::Show(const Action&) {
  QVUtils::InitPromote();
  ShowPictureOfLanguage(zh, en);
  return this;
}

Ref<MoreGameButtonScript> MoreGameButtonScript::Hide() {
  gameObject()->SetActive(false);
  return this;
}

// OnClick is the one field registered with kScript; the others keep the default flags.
void MoreGameButtonScript::Describe(ClassBuilder<MoreGameButtonScript>& type) {
  type.Field("zh", &MoreGameButtonScript::zh)
      .Field("en", &MoreGameButtonScript::en)
      .Field("OnClick", &MoreGameButtonScript::OnClick, kScript)
      .Field("DefaultIcon", &MoreGameButtonScript::DefaultIcon)
      .Field("DefaultURL", &MoreGameButtonScript::DefaultURL)
      .Field("clickSound", &MoreGameButtonScript::clickSound)
      .Field("popupSound", &MoreGameButtonScript::popupSound)
      .Method("Show", &MoreGameButtonScript::Show)
      .Method("Hide", &MoreGameButtonScript::Hide);
}

}  // namespace playpen
