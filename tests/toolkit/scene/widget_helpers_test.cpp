/*
 * Exercises the helpers that measure, recolour, fade, scroll and stamp widgets, on a real UI root
 * with an atlas of two sprites. Tests build small trees with Block and Empty, call a helper, let
 * time pass where it animates, and read the widgets or the screen. Screen sizes are chosen so that
 * pixels and units differ, which exposes a helper that mixes them up.
 */
#include "engine/widgets/label_widget.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/touches.h"
#include "support/widget_ui.h"
#include "toolkit/scene/game_utils/widgets.h"
#include "toolkit/scene/widgets/nexo_event_delegate.h"
#include "toolkit/scene/widgets/nexo_tools.h"
#include "toolkit/scene/widgets/nexo_watermark.h"
#include "toolkit/scene/widgets/spring_scroll_view.h"

namespace playpen {
namespace {

using namespace engine;
using namespace test;

class WidgetHelpers : public AppTest {
 protected:
  Ref<GameObject> Block(const Ref<GameObject>& parent, Vector2 size = {100, 100}) {
    return AddBlock(parent, kWhite, {}, size)->gameObject();
  }
  Ref<GameObject> Empty(const Ref<GameObject>& parent) {
    return GameObject::Create("Empty", parent->transform());
  }
  static Ref<Widget> WidgetOf(const Ref<GameObject>& object) { return object->GetComponent<Widget>(); }

  Ref<GameObject> root = InstantiateResource("Prefabs/UIRoot");
  Ref<GameObject> atlas = TwoSpriteAtlas();
};

TEST_F(WidgetHelpers, MeasuresWidgetsAndMarksObjectsWithoutOne) {
  const auto small = Block(root, {100, 50});
  const auto large = Block(root, {200, 100});
  small->transform()->SetLocalScale({2, 2, 1});
  large->transform()->SetLocalScale({1, 0, 1});
  // The local scale counts: 100 x 50 at scale 2 is 200 x 100, and half of that is 100 x 50.
  EXPECT_EQ(GameUtils::GetWidgetHalfSize2D(small, true), Vector3(100, 50, 1));
  EXPECT_EQ(GameUtils::GetBoxColliderSize(small, true, false), Vector3(200, 100, 0));
  EXPECT_EQ(GameUtils::GetBoxColliderSize(small, true, true), Vector3());
  // The first widget's scaled size is divided by the second's unscaled one: 200 / 200 and 100 /
  // 100. The zero in the large block's scale therefore does no harm. Against a plain size of 400 x
  // 50 the result is 0.5 and 2.
  EXPECT_EQ(GameUtils::Widget2Scale(small, large), Vector3(1));
  EXPECT_EQ(GameUtils::Widget2Scale(Block(root, {0, 50}), large), Vector3(0, 0.5f, 1));
  EXPECT_EQ(GameUtils::Widget2Scale(small, Vector3(400, 50, 0)), Vector4(0.5f, 2, 1, 0));
  // The root has no widget. It is answered with the marker kNoWidget, which callers can tell from
  // a real size.
  EXPECT_EQ(GameUtils::GetWidgetSize2D(root, true), GameUtils::kNoWidget);
  EXPECT_EQ(GameUtils::Widget2Scale(small, root), GameUtils::kNoWidget);
}

TEST_F(WidgetHelpers, ChangesAndFitsSprites) {
  const auto sprite = QVNEXOTools::AddSprite(root, atlas, "blue", 3);
  const auto object = sprite->gameObject();
  EXPECT_FALSE(GameUtils::SetSprite(object, "green"));
  EXPECT_FALSE(GameUtils::SetSprite(object, "No/Such/Atlas", "red"));
  EXPECT_TRUE(GameUtils::SetSprite(object, "red"));
  EXPECT_TRUE(GameUtils::ConfineWidget(object, Block(root, {100, 200}), {1, 1}));
  const auto clone = QVNEXOTools::CloneSprite(sprite, root, 9);
  EXPECT_EQ(clone->name(), "blue(Clone)");
  // The sprite was fitted into 100 x 200, where the width is the limit, and the clone takes over
  // the resulting 100 x 50. Its name still says blue, since changing the sprite to red did not
  // rename the object.
  EXPECT_EQ(clone->localSize(), Vector2(100, 50));

  AddResource("Other.prefab", R"({"components": [{"type": "WidgetAtlas", "sprites": [{"name": "blue"}]}]})");
  EXPECT_TRUE(GameUtils::SetSprite(object, "Other", "blue"));
  const auto other = sprite->atlas();
  // The other atlas holds no "red", so the clone, which shows it, has to stay with its old atlas.
  // The switch back reaches both, as that atlas has both names.
  QVNEXOTools::ChangeChildrenUISpriteAtlas(root, other);
  EXPECT_NE(clone->atlas(), other);
  QVNEXOTools::ChangeChildrenUISpriteAtlas(root, atlas);
  EXPECT_EQ(sprite->atlas(), clone->atlas());
  EXPECT_FALSE(QVNEXOTools::AddSprite(root, root, "red", 0));
}

TEST_F(WidgetHelpers, MovesWidgetsToAnotherPanelDownToAGap) {
  const auto panel = AddPanel(root, 1);
  const auto top = Block(root);
  const auto child = Block(top);
  const auto beyondGap = Block(Empty(top));
  // Given a widget, the helper moves that one alone. Given an object, as below, it goes down the
  // tree but stops at a child without a widget, so the block under Empty stays behind.
  GameUtils::ChangeUIPanel(WidgetOf(top), panel, false);
  EXPECT_EQ(WidgetOf(top)->panel(), panel);
  EXPECT_NE(WidgetOf(child)->panel(), panel);
  GameUtils::ChangeUIPanel(top, panel, false);
  EXPECT_EQ(WidgetOf(child)->panel(), panel);
  EXPECT_NE(WidgetOf(beyondGap)->panel(), panel);
}

TEST_F(WidgetHelpers, FadesAndTintsTrees) {
  const auto group = Empty(root);
  const auto first = Block(group);
  const auto hidden = Block(group);
  const auto label = AddChildWidget<LabelWidget>(group);
  hidden->SetActive(false);
  EXPECT_FALSE(GameUtils::SetAlpha(label->gameObject(), 0));
  // This slow fade towards 1 is still running when the group fades out. It has to give way, or the
  // first block would not end at 0.
  GameUtils::DoAplha(first, 1, 5);
  QVNEXOTools::FadeOutChildren(group, 0.2f, true, true);
  Advance(0.3);
  EXPECT_FALSE(group->activeSelf());
  EXPECT_EQ(WidgetOf(first)->alpha() + label->alpha(), 0);
  // The block that was inactive before the fade keeps its alpha, and fading in below must not
  // switch it on.
  EXPECT_EQ(WidgetOf(hidden)->alpha(), 1);

  QVNEXOTools::FadeInChildren(group, 0.2f, true, true);
  Advance(0.3);
  EXPECT_TRUE(group->activeSelf() && !hidden->activeSelf());
  EXPECT_EQ(label->alpha(), 1);

  const int depth = WidgetOf(hidden)->depth();
  // Unlike the fades, depth and tint reach the inactive block too, and the 5 is added to its depth
  // instead of replacing it.
  QVNEXOTools::SetChildrenZOrder(group, 5);
  QVNEXOTools::TintToChildren(group, kRed, 0.1f);
  Advance(0.2);
  EXPECT_EQ(WidgetOf(hidden)->color(), kRed);
  EXPECT_EQ(WidgetOf(hidden)->depth(), depth + 5);
}

TEST_F(WidgetHelpers, NudgesScrollViews) {
  const auto view = AddPanel(root, 1, {100, 600})->gameObject()->AddComponent<WidgetScrollView>();
  view->movement = ScrollMovement::Vertical;
  Block(view->gameObject(), {100, 1000});
  const auto yAfter = [&](double seconds) {
    Advance(seconds);
    return view->transform()->localPosition().y;
  };
  QVNEXOTools::MoveScrollView(view, 0.1f, 10);
  // Content of 1000 in a view of 600 leaves 400 of travel, y from -200 at the top to 200 at the
  // bottom. A nudge of 0.1 moves by 0.1 * 1000 from -200 to -100; the later 0.5 would lead to 400
  // and is stopped at 200.
  EXPECT_NEAR(yAfter(2), -100, 0.01f);
  QVNEXOTools::MoveScrollView(view, 0.5f, 10);
  EXPECT_NEAR(yAfter(2), 200, 0.01f);
  QVNEXOTools::ScrollViewAutoScroll(view, 10, 1);
  // The delay of 1 second is not over after 0.9, so the view has not moved yet; then it runs back
  // to the top.
  EXPECT_NEAR(yAfter(0.9), 200, 0.01f);
  EXPECT_NEAR(yAfter(2), -200, 0.01f);

  const auto old = view->GetComponent<SpringPanel>();
  GameUtils::SpringPanelBegin(view->gameObject(), {0, 50, 0}, 10, false);
  // The previous spring must be gone at once, or two of them would pull the panel to different
  // places.
  EXPECT_FALSE(old);
  EXPECT_EQ(yAfter(2), 50);
}

TEST_F(WidgetHelpers, ReportsTouchesInPixelsAndUnits) {
  SetScreenSize(600, 384);
  const auto block = Block(root, {2000, 700});
  const auto events = block->AddComponent<NEXOEventDelegate>();
  std::string heard;
  events->OnTouchBegin = [&](auto) { heard += "begin "; };
  events->OnMoving = [&](auto) { heard += "move "; };
  events->OnTouchEnd = [&](auto) { heard += "end "; };
  events->OnSingleClick = [&](auto) { heard += "click "; };
  Tap({10, 100});
  Drag({100, 200}, {130, 180}, 1);
  EXPECT_EQ(heard, "begin end click begin move end ");
  EXPECT_EQ(events->PixelLastTouchPos, Vector2(130, 180));
  // On a screen 384 pixels high, 768 units give two units a pixel, so the drag of (30, -20) pixels
  // reads (60, -40). The last touch position stays in pixels.
  EXPECT_EQ(events->NexoTotalOffsetPos(), Vector2(60, -40));
  // The block's centre is pixel (300, 192), which is (600, 384) in units counted from the screen's
  // corner.
  EXPECT_THAT(QVNEXOTools::QueryPositionInScreen(block), Near(Vector3(600, 384, 0)));
  EXPECT_EQ(QVNEXOTools::Nexo2Pixel(100.f), 50);

  root->SetActive(false);
  // Without an active UIRoot there is no ratio to convert with, so the value comes back unchanged
  // and the log says why.
  EXPECT_EQ(QVNEXOTools::Pixel2Nexo(7.f), 7);
  EXPECT_TRUE(log.Has("Pixel2Nexo: not found UIRoot."));
}

TEST_F(WidgetHelpers, BuildsAButtonThatCallsAMethodByName) {
  const auto view = Spawn<KXScrollview>();
  view->ContainerSize = {10, 10};
  QVNEXOTools::AddButton(root, atlas, "blue", 1, view, "MoveToBottom");
  Tap(OnScreen({25, 0}));
  EXPECT_EQ(view->pullPoint(), Vector2()) << "an empty grid has no size and no offset";
  Tap(OnScreen({15, 25}));
  // The 5 is half of the container's width of 10 and shows that the method named by the string has
  // run.
  EXPECT_EQ(view->pullPoint(), Vector2(5, 0));
}

TEST_F(WidgetHelpers, StampsTheLastScreenshotThroughATemplate) {
  SetScreenSize(400, 384);
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->gameObject()->SetTag("MainCamera");
  const auto scenery = AddBlock(root, kRed, {}, {900, 900});
  const auto stamp = Empty(root);
  const auto photo = AddBlock(stamp, kWhite);
  // The template is recognised by a child of this name, which receives the screenshot. The scenery
  // has none and is refused below.
  photo->SetName("Texture");
  AddBlock(stamp, kBlue);
  stamp->SetActive(false);
  Ref<Texture2D> stamped;
  const auto append = [&](const Ref<GameObject>& watermark) {
    QVNEXOTools::AppendWatermarkTemplate(
        *watermark, [&](auto result) { stamped = result; }, 0, 50);
  };
  append(stamp);
  EXPECT_TRUE(log.Has("Please use CaptureScreen before call me!"));

  QVUtils::CaptureScreen(false);
  // Recoloured after the capture, so a red pixel in the stamped picture must come from the stored
  // screenshot and not from the present scene.
  scenery->SetColor(kGreen);
  append(scenery->gameObject());
  EXPECT_TRUE(log.Has("Error Watermark Template!"));
  append(stamp);
  // The camera is raised to the requested depth of 50 while the stamp is rendered and drops back
  // to 1 afterwards. The photo is sized to fill the screen: 400 x 384 pixels at two units each.
  EXPECT_EQ(camera->depth(), 50);
  EXPECT_EQ(photo->localSize(), Vector2(800, 768));
  Step(2);
  EXPECT_THAT(stamped->GetPixel(200, 192), Near(kBlue));
  EXPECT_THAT(stamped->GetPixel(5, 5), Near(kRed));
  EXPECT_EQ(camera->depth(), 1);
  EXPECT_FALSE(stamp->activeSelf());
}

TEST_F(WidgetHelpers, StampsTheCornerOfA3DScene) {
  SetScreenSize(400, 384);
  SpawnPixelCamera(kRed)->SetOrthographic(false);
  AddResource("Mark.png", EncodePng(Picture(200, 100, ToColor32(kBlue))));
  const auto shot = QVNEXOTools::CaptureScreenWithWaterMark3D("Mark", false, QVUtils::kOwnCullingMask);
  // At half a pixel a unit, the mark of 200 x 100 covers 100 x 50 pixels in the bottom right
  // corner. The points around (300, 50) pin down its inner corner to within three pixels.
  EXPECT_THAT(shot->GetPixel(398, 1), Near(kBlue));
  EXPECT_THAT(shot->GetPixel(303, 47), Near(kBlue));
  EXPECT_THAT(shot->GetPixel(297, 47), Near(kRed));
  EXPECT_THAT(shot->GetPixel(303, 53), Near(kRed));
  Step();
  EXPECT_EQ(CountPixels(kBlue), 0);
}

TEST_F(WidgetHelpers, AnEmptySpringScrollViewHoldsItsGridStill) {
  const auto view = Spawn<KXScrollview>(root->transform());
  view->ContainerSize = {100, 100};
  // Starts at 7 so that a zero afterwards proves that the handler was called.
  Vector2 moved(7);
  view->OnScrolling = [&](auto, Vector2 step) { moved = step; };
  Advance(1);
  const auto grid = view->transform()->Find("lsv__Grid");
  EXPECT_THAT(grid->localPosition(), Near(Vector3(0), 0));
  EXPECT_THAT(moved, Near(Vector2(0), 0));
}

TEST_F(WidgetHelpers, SpringScrollViewEndsFlushWithItsContainer) {
  struct Case {
    float span, dragged, rest;
  };
  // The grid may rest up to half the difference between span and container from the middle: (400 -
  // 100) / 2 = 150, or (100 - 40) / 2 = 30 for content smaller than its container. Drags within
  // that range stay where they end, the others spring back to it.
  for (const auto& [span, dragged, rest] :
       {Case{400, -120, -120}, {400, -170, -150}, {400, 170, 150}, {40, -40, -30}, {40, 20, 20}}) {
    const auto view = Spawn<KXScrollview>(root->transform());
    view->ContainerSize = {100, 100};
    view->DragScale = {1, 0};
    view->Inertia = 0;
    const auto grid = view->transform()->Find("lsv__Grid");
    for (const float side : {-1, 1}) {
      AddBlock(grid->gameObject(), kRed, {side * span / 2, 0})
          ->gameObject()
          ->AddComponent<KXScrollviewDragItem>();
    }
    view->Refresh();
    Press(OnScreen({span / 2, 0}));
    // This drag of the other item happens while the first press is held and must not disturb it.
    // The move after it also goes 50 up, which the vertical drag scale of 0 cancels.
    Drag(OnScreen({-span / 2, 0}), OnScreen({300, 0}), 2, 1);
    Move(OnScreen({span / 2 + dragged, 50}));
    Release();
    Advance(4);
    EXPECT_THAT(grid->localPosition(), Near(Vector3(rest, 0, 0), 0.1f));
    DestroyImmediate(view->gameObject());
  }
}

}  // namespace
}  // namespace playpen
