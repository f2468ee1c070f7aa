/*
 * Maps UI points to screen pixels and builds coloured blocks, panels and a two-colour atlas for
 * tests.
 */
#include "support/widget_ui.h"

#include "engine/device/screen.h"
#include "support/pixels.h"

namespace test {

using namespace engine;

// The UI origin is the screen's centre and 768 units span its height, so on a screen 384 pixels
// high the point (100, 0) lies 50 pixels right of the centre.
Vector2 OnScreen(Vector2 uiPoint) {
  constexpr float kUiHeight = 768;
  return Screen::size() / 2.f + uiPoint * (Screen::size().y / kUiHeight);
}

Ref<TextureWidget> AddBlock(const Ref<GameObject>& parent, const Color& color, Vector2 position,
                            Vector2 size) {
  const auto block = AddChildWidget<TextureWidget>(parent);
  block->SetMainTexture(Texture2D::whiteTexture());
  block->SetColor(color);
  block->SetSize(size);
  block->transform()->SetLocalPosition({position, 0});
  AddWidgetCollider(block->gameObject());
  return block;
}

Ref<WidgetPanel> AddPanel(const Ref<GameObject>& parent, int depth, Vector2 clipSize) {
  const auto panel = GameObject::Create("Panel", parent->transform())->AddComponent<WidgetPanel>();
  panel->SetDepth(depth);
  panel->SetClipping(clipSize != Vector2());
  panel->SetClipRegion({0, 0, clipSize.x, clipSize.y});
  return panel;
}

Ref<GameObject> TwoSpriteAtlas() {
  Picture sheet(360, 150, ToColor32(kRed));
  // The blue strip spans x 310 to 360 and the blue sprite 315 to 355, so 5 blue pixels on either
  // side keep red away from its edges.
  sheet.Paste(Picture(50, 150, ToColor32(kBlue)), 310, 0);
  const auto object = GameObject::CreateTemplate("sheet7");
  const auto atlas = object->AddComponent<WidgetAtlas>();
  atlas->texture = New<Texture2D>(sheet);
  atlas->texture->SetName("sheet7");
  atlas->sprites = {{"red", 0, 0, 300, 150}, {"blue", 315, 10, 40, 60}};
  return object;
}

}  // namespace test
