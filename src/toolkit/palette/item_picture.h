#pragma once

#include "engine/widgets/widget.h"

// What the palette's cell and the coin-cost popup both do to an item's picture.

namespace playpen {

/// An "x,y" text of an item's template; (0, 0) for an empty one.
engine::Vector2 PairOrZero(const std::string& text);

/// Gives a picture its own size times `scale`, or with a scale of (0, 0) fits it into `limit`, if there is
/// one.
void SizeItemPicture(engine::Widget& picture, engine::Vector2 scale,
                     const engine::Ref<engine::Widget>& limit);

}  // namespace playpen
