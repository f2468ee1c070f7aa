#pragma once

#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/widget_panel.h"

// Small widget screens for tests, below an instance of "Prefabs/UIRoot".

namespace test {

/// The screen pixel of a point in UI units.
engine::Vector2 OnScreen(engine::Vector2 uiPoint);

/// A touchable rectangle of one colour, in front of its panel's other widgets.
engine::Ref<engine::TextureWidget> AddBlock(const engine::Ref<engine::GameObject>& parent,
                                            const engine::Color& color, engine::Vector2 position = {},
                                            engine::Vector2 size = {100, 100});

/// A panel on a new child, which clips unless `clipSize` is zero.
engine::Ref<engine::WidgetPanel> AddPanel(const engine::Ref<engine::GameObject>& parent, int depth,
                                          engine::Vector2 clipSize = {});

/// An atlas named "sheet7" with the sprites "red" (300 x 150) and "blue" (40 x 60).
engine::Ref<engine::GameObject> TwoSpriteAtlas();

}  // namespace test
