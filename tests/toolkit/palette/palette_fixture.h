/*
 * Builds a small palette scene from JSON text and gives tests the parts they need to place cells
 * and aim touches. PrepareRun registers a picture, an atlas and two cell prefabs, instantiates the
 * screen, and looks up the list and its control. Generate then creates cells from those registered
 * names, and At turns palette positions into screen pixels. Tests rely on the sizes, depths and
 * object names in the JSON, so a change here has to be followed there.
 */
#pragma once

#include "content/loading/resources_manager.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"
#include "support/widget_ui.h"
#include "toolkit/palette/scroll_item.h"
#include "toolkit/palette/scroll_position_control.h"

namespace test {

/// A palette 600 wide along the bottom of the screen, with markers for cells from -750 to 750, and a coin
/// counter. The built-in resources stand in for the game's folder.
class PaletteTest : public EngineTest {
 protected:
  // Has to equal the y of Box in kScreen, because At adds it to the point it is given.
  static constexpr float kListY = -280;

  // The limit widget bounds the picture, so one of 200 x 100 is shown at 120 x 60. Left and Right
  // stand at half the frame's width of 150 and mark the edges that decide whether a cell is wholly
  // visible.
  static constexpr const char* kCell = R"({"children": [
    {"name": "Frame", "components": [{"type": "TextureWidget", "mainTexture": "Assets/Resources/Art/UI/card.png",
                                      "border": [36, 36, 36, 36], "width": 150, "height": 150}]},
    {"name": "limit", "components": [{"type": "Widget", "width": 120, "height": 130}]},
    {"name": "Icon", "components": [{"type": "TextureWidget", "depth": 2, "width": 140, "height": 140},
                                    {"type": "DragObject"}, {"type": "DragScrollView"}]},
    {"name": "Side", "children": [{"name": "Left", "position": [-75, 0]}, {"name": "Right", "position": [75, 0]}]},
    {"name": "Price", "position": [-20, -50], "active": false,
     "components": [{"type": "TextureWidget", "mainTexture": "Assets/Resources/Art/Items/coin_small.png",
                     "width": 40, "height": 40, "depth": 3}],
     "children": [{"name": "Num", "position": [45, 0],
                   "components": [{"type": "LabelWidget", "depth": 4, "color": "#5c3524", "height": 40}]}]}]})";

  // Inherits everything but the icon from Cell.prefab, so changes to kCell reach this cell too.
  // The sprite test expects the depth of 7 and the 90 x 90 collider again after a drag.
  static constexpr const char* kSpriteCell = R"({"extends": "Assets/Resources/Cell.prefab",
    "components": [{"type": "ScrollItem", "mIsSprite": true}],
    "children": [{"name": "Icon", "remove": true},
                 {"name": "Sprite", "components": [{"type": "SpriteWidget", "depth": 7}, {"type": "BoxCollider2D", "size": [90, 90]},
                                                   {"type": "DragObject"}, {"type": "DragScrollView"}]}]})";

  // The one sprite covers the whole 200 x 100 sheet, so sprite cells and icon cells come out at
  // the same size.
  static constexpr const char* kAtlas = R"({"components": [{"type": "WidgetAtlas",
    "texture": "Assets/Resources/Sheet12.png", "sprites": [{"name": "red", "width": 200, "height": 100}]}]})";

  // LeftSide and RightSide stand on the edges of the list's 600 wide clip, while First and Last
  // are 1500 apart, which leaves 900 to scroll. The control refers to its springs and buttons by
  // path, so renaming one of those objects means changing its reference as well.
  static constexpr const char* kScreen =
      R"({"name": "UI Root", "extends": "Assets/Resources/Prefabs/UIRoot.prefab", "children": [
    {"name": "Box", "position": [0, -280], "components": [{"type": "WidgetPanel", "depth": 3}], "children": [
      {"name": "LeftSide", "position": [-300, 0]}, {"name": "RightSide", "position": [300, 0]},
      {"name": "Back", "position": [-400, 0], "components": [{"type": "Widget"}]},
      {"name": "Next", "position": [400, 0], "components": [{"type": "Widget"}]},
      {"name": "List", "components": [
        {"type": "WidgetPanel", "depth": 2, "clipping": true, "clipRegion": [0, 0, 600, 170]},
        {"type": "WidgetScrollView"}, {"type": "WidgetScrollBar"},
        {"type": "ScrollPositionControl", "m_lastPosKey": "palette", "m_startedRollType": "LastPosOffet",
         "m_spring1": "#Box/List/First", "m_spring2": "#Box/List/Last", "m_btn1": "#Box/Back", "m_btn2": "#Box/Next"}],
       "children": [{"name": "First", "position": [-750, 0]}, {"name": "Last", "position": [750, 0]}]}]},
    {"name": "Coins", "position": [450, 320], "components": [{"type": "UI_CoinBox"}], "children": [
      {"name": "coin", "components": [{"type": "TextureWidget", "mainTexture": "Assets/Resources/Art/Items/coin.png"}]},
      {"name": "num", "position": [110, 0], "components": [{"type": "LabelWidget", "text": "coins"}]},
      {"name": "add", "components": [{"type": "LabelWidget"}]},
      {"name": "reduce", "position": [110, -50], "active": false, "components": [{"type": "LabelWidget"}]}]}]})";

  void PrepareRun() override {
    namespace Manager = playpen::ResourcesManager;
    // The pattern and the directory are in place before anything is loaded, so short names such as
    // Hats/hat_07.png resolve below Assets/Resources/.
    Manager::LoadPattern() = engine::New<playpen::OriginalResourcesLoadPattern>();
    Manager::SUBGAME_RESOURCES_DIRECTORY() = "Assets/Resources/";
    // One plain colour lets pixel tests find the picture on the screen, and the 2:1 shape shows
    // whether scaling kept its proportions.
    const std::string red = engine::EncodePng(engine::Picture(200, 100, engine::ToColor32(kRed)));
    AddResource("Hats/hat_07.png", red);
    AddResource("Sheet12.png", red);
    AddResource("Sheet.prefab", kAtlas);
    AddResource("Cell.prefab", kCell);
    AddResource("SpriteCell.prefab", kSpriteCell);
    root = InstantiateJson(kScreen);
    list = root->transform()->Find("Box/List");
    control = list->GetComponent<playpen::ScrollPositionControl>();
  }

  /// A cell that 40 units upwards drag out.
  engine::Ref<playpen::ScrollItem> Generate(const std::string& line, float x = 0,
                                            const char* cell = "Cell.prefab") {
    // The last argument becomes the cell's mDragValue, which a test can still overwrite. The
    // position is relative to the list, not to the screen, and an unknown prefab name gives null.
    return playpen::ScrollItem::Generate(cell, line, list, "", {x, 0, 0}, {0, 40});
  }

  /// The screen pixel of a point that is given from the palette's centre.
  static engine::Vector2 At(float x, float y = 0) { return OnScreen({x, kListY + y}); }
  float ListX() const { return list->localPosition().x; }

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Transform> list;
  // The scene gives it the starting roll LastPosOffet; tests that need the list to stay still
  // change that right after set-up.
  engine::Ref<playpen::ScrollPositionControl> control;
};

}  // namespace test
