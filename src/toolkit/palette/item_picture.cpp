/*
 * Sizes an item's picture from its template's texts: PairOrZero turns a missing scale into (0, 0),
 * which SizeItemPicture takes as the sign to fit the limit box.
 */
#include "toolkit/palette/item_picture.h"

#include "toolkit/scene/game_utils/text.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {

using namespace engine;

Vector2 PairOrZero(const std::string& text) {
  return text.empty() ? Vector2() : GameUtils::String2Vector2(text);
}

void SizeItemPicture(Widget& picture, Vector2 scale, const Ref<Widget>& limit) {
  // Comes first, so that the scale multiplies the picture's own size and not the result of an
  // earlier call.
  picture.MakePixelPerfect();
  if (scale != Vector2()) {
    picture.SetSize(scale * picture.localSize());
  } else if (limit) {
    GameUtils::ConfineWidget(picture.gameObject(), limit->gameObject(), {1, 1});
  }
}

}  // namespace playpen
