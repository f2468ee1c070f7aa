/*
 * Builds small widget trees under the UIRoot prefab, steps a frame and reads the pixels back from
 * the screen. Positions are given in UI units and pass through OnScreen to become pixels, so the
 * same expectations serve several screen sizes. Colours tell the widgets apart: whichever colour
 * is found at a point shows which widget was drawn last there. The final test needs no screen and
 * checks the packing of boxes on a sheet.
 */
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/widgets/label_widget.h"
#include "engine/widgets/rect_packing.h"
#include "engine/widgets/widget_root.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"
#include "support/widget_ui.h"

namespace engine {
namespace {

using namespace test;

class WidgetDrawing : public EngineTest {
 protected:
  // Steps a frame before it reads, so a change made just before the call is already drawn.
  Color ColorAt(Vector2 uiPoint) {
    Step();
    return PixelAt(OnScreen(uiPoint));
  }

  // Made anew for each test, after the EngineTest base has been constructed.
  Ref<GameObject> root = InstantiateResource("Prefabs/UIRoot");
};

TEST_F(WidgetDrawing, KeepsItsLayoutAndItsTextsOnEveryScreen) {
  // Covers -50 to 150 across and 50 to 150 up, clear of the label, which is 60 high and centred on
  // the origin. Neither colour hides the other.
  AddBlock(root, kRed, {50, 100}, {200, 100});
  const auto label = AddChildWidget<LabelWidget>(root);
  label->SetDimensions(300, 60);
  label->SetFontSize(48);
  label->SetColor(kGreen);
  for (const auto& [width, height] : {std::pair{1363, 768}, {1024, 768}, {2340, 1080}, {768, 1363}}) {
    SetScreenSize(width, height);
    // The UI is 768 units high on every screen, whatever the width: at 2340 x 1080 a unit is
    // 1.40625 pixels.
    const float scale = static_cast<float>(height) / 768;
    EXPECT_FLOAT_EQ(root->GetComponent<WidgetRoot>()->pixelSizeAdjustment(), 1 / scale);
    for (const char* text : {"Far too many words for one small line", "你好，小朋友"}) {
      label->SetText(text);
      Step();
      EXPECT_THAT(AreaOfColor(kRed), NearRect(Rect::FromCorners(OnScreen({-50, 50}), OnScreen({150, 150}))));
      const Rect ink = AreaOfColor(kGreen, 0.3f);
      EXPECT_THAT(ink.center(), Near(OnScreen({}), 8 * scale)) << text;
      // At size 48 both texts must fit the 300 x 60 box, and still fill more than half its width,
      // so neither overflow nor overshrinking passes.
      EXPECT_GT(ink.width, 150 * scale);
      EXPECT_LE(ink.width, 300 * scale);
      EXPECT_LE(ink.height, 60 * scale);
    }
  }
}

TEST_F(WidgetDrawing, OrdersByPanelDepthAndThenWidgetDepth) {
  const auto front = AddPanel(root, 1);
  const auto blue = AddBlock(front->gameObject(), kBlue);
  const auto red = AddBlock(root, kRed);
  const auto green = AddBlock(root, kGreen);
  // Panel depth counts first: blue stays in front with -5, because its panel is at 1. Once that
  // panel drops to -1, green shows, being added after red, until red is set one deeper than green.
  blue->SetDepth(-5);
  EXPECT_THAT(ColorAt({}), Near(kBlue));
  front->SetDepth(-1);
  EXPECT_THAT(ColorAt({}), Near(kGreen));
  red->SetDepth(green->depth() + 1);
  EXPECT_THAT(ColorAt({}), Near(kRed));
}

TEST_F(WidgetDrawing, PassesAlphaAndClippingDownTheTree) {
  AddBlock(root, kBlack, {}, {1000, 700});
  const auto outer = AddPanel(root, 1, {200, 100});
  const auto inner = AddPanel(outer->gameObject(), 2, {100, 300});
  const auto group = AddChildWidget<Widget>(inner->gameObject());
  AddBlock(group->gameObject(), kRed, {}, {500, 500});
  Step();
  // The clip regions intersect: the outer panel leaves 100 to each side and 50 up and down, the
  // inner one 50 and 150, so 100 x 100 of the red block remains.
  EXPECT_THAT(AreaOfColor(kRed), NearRect(Rect::FromCorners(OnScreen({-50, -50}), OnScreen({50, 50}))));
  outer->SetAlpha(0.5f);
  group->SetAlpha(0.5f);
  // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, and over black that is the red channel
  // itself.
  EXPECT_THAT(ColorAt({}), Near(Color{0.25f, 0, 0, 1}));
}

TEST_F(WidgetDrawing, MovesAWidgetBetweenPanels) {
  AddBlock(root, kBlack, {}, {1000, 700});
  const auto clipped = AddPanel(root, 1, {100, 100});
  const auto open = AddPanel(root, 2);
  // Lies wholly outside the 100 x 100 clip region of its panel, so red at this point means that
  // some other panel draws it.
  const auto block = AddBlock(clipped->gameObject(), kRed, {200, 0});
  EXPECT_THAT(ColorAt({200, 0}), Near(kBlack));
  block->SetPanel(open);
  EXPECT_THAT(ColorAt({200, 0}), Near(kRed));
  // With its chosen panel gone, the block goes back to the clipping panel above it in the tree.
  // Only the new parent frees it again.
  DestroyImmediate(open->gameObject());
  EXPECT_THAT(ColorAt({200, 0}), Near(kBlack));
  block->transform()->SetParent(root->transform());
  EXPECT_THAT(ColorAt({200, 0}), Near(kRed));
}

TEST_F(WidgetDrawing, ShowsAtlasSpritesAtTheirOwnSizeInOneDrawCall) {
  const auto atlas = TwoSpriteAtlas();
  std::vector<Ref<SpriteWidget>> sprites;
  for (const char* name : {"red", "blue"}) {
    const auto sprite = sprites.emplace_back(AddChildWidget<SpriteWidget>(root));
    sprite->SetAtlas(WidgetAtlas::From(atlas));
    sprite->SetSpriteName(name);
    // The collider is added before the sprite takes its own size, so the check for 300 x 150 shows
    // that it follows the widget.
    AddWidgetCollider(sprite->gameObject());
    sprite->MakePixelPerfect();
  }
  Step();
  EXPECT_THAT(AreaOfColor(kBlue), NearRect(Rect::FromCorners(OnScreen({-20, -30}), OnScreen({20, 30}))));
  EXPECT_EQ(sprites[0]->GetComponent<BoxCollider>()->size(), Vector3(300, 150, 0));
  EXPECT_EQ(Graphics::drawCalls(), 1);

  sprites[1]->transform()->SetLocalPosition({300, 0, 0});
  sprites[1]->SetAlpha(0.9f);
  Step();
  EXPECT_GT(PixelAt(OnScreen({300, 0})).b, 0.8f);
  // One build for each sprite: moving and fading the blue one did not build its mesh again.
  EXPECT_EQ(sprites[0]->meshBuilds() + sprites[1]->meshBuilds(), 2);
}

TEST_F(WidgetDrawing, KeepsTheBorderOfAStretchedPicture) {
  const auto block = AddBlock(root, kWhite, {}, {400, 400});
  block->SetMainTexture(QuarteredTexture(40));
  // The red quarter is 20 x 20 in a 40 x 40 texture. Stretched tenfold it would be 200 x 200, but
  // inside the border it keeps its own pixels.
  block->SetBorder({20, 20, 0, 0});
  Step();
  EXPECT_THAT(AreaOfColor(kRed).size(), Near(Vector2(20, 20), 1));
}

TEST_F(WidgetDrawing, DrawsNothingForWhatIsMissingOrEmpty) {
  AddBlock(root, kBlue, {}, {1000, 700});
  AddChildWidget<TextureWidget>(root)->MakePixelPerfect();
  AddChildWidget<SpriteWidget>(root)->MakePixelPerfect();
  AddChildWidget<LabelWidget>(root)->MakePixelPerfect();
  const auto unknown = AddChildWidget<SpriteWidget>(root);
  const auto atlas = TwoSpriteAtlas();
  unknown->SetAtlas(WidgetAtlas::From(atlas));
  unknown->SetSpriteName("no such sprite");
  // This block and the one in the panel of no width are red, as is the orphan's texture, so if
  // either were drawn the last check would not find blue.
  AddBlock(root, kRed, {}, {0, -5});
  AddBlock(AddPanel(root, 1, {0, 10})->gameObject(), kRed);
  const auto orphan = AddBlock(root, kWhite);
  orphan->SetMainTexture(PlainTexture(kRed));
  EXPECT_THAT(ColorAt({}), Near(kRed));
  Destroy(orphan->mainTexture());
  EXPECT_THAT(ColorAt({}), Near(kBlue));
}

TEST_F(WidgetDrawing, IsNotRepeatedByTheScenesOwnCamera) {
  // If this camera drew the widgets as well, red would also appear at the camera's own scale and
  // spoil the 100 x 100 area.
  SpawnPixelCamera()->SetOrthographicSize(5);
  AddBlock(root, kRed);
  Step();
  EXPECT_THAT(AreaOfColor(kRed).size(), Near(Vector2(100, 100), 1));
}

TEST(BoxPacking, KeepsBoxesApartOnATightSheet) {
  std::vector<PixelBox> boxes;
  int area = 0;
  for (int i = 0; i < 60; ++i) {
    // Spreads the widths over 10 to 99 and the heights over 10 to 79; for i = 3 the box is 31 x
    // 29.
    boxes.push_back({.width = 10 + i * 37 % 90, .height = 10 + i * 53 % 70});
    area += boxes.back().width * boxes.back().height;
  }
  const auto sheet = PackBoxes(boxes, 2, 1024);
  ASSERT_TRUE(sheet);
  EXPECT_LT(sheet->width * sheet->height, area * 1.3);
  for (const PixelBox& a : sheet->boxes) {
    EXPECT_TRUE(a.x + a.width <= sheet->width && a.y + a.height <= sheet->height);
    for (const PixelBox& b : sheet->boxes) {
      // True if p ends at least 2 pixels before q begins on either axis. Two boxes are apart if
      // this holds one way round or the other.
      const auto before = [](const PixelBox& p, const PixelBox& q) {
        return p.x + p.width + 2 <= q.x || p.y + p.height + 2 <= q.y;
      };
      EXPECT_TRUE(&a == &b || before(a, b) || before(b, a));
    }
  }
  // The first thirty boxes alone cover 72395 pixels, more than the 65536 of a 256 x 256 sheet, so
  // the answer must be empty.
  EXPECT_FALSE(PackBoxes(boxes, 2, 256));
}

}  // namespace
}  // namespace engine
