/*
 * Exercises a palette cell from its text line to the picture that is dragged out of it, dropped
 * and sent home. Cells are generated into the fixture's list, can still be adjusted until the next
 * frame builds them, and are then driven by simulated touches. Their events record what a gesture
 * was taken for, while sizes, depths and pixels show what became of the picture. A step has to
 * come between generating a cell and touching it; Watched includes it.
 */
#include "engine/physics/collider_2d.h"
#include "toolkit/palette/palette_fixture.h"

namespace playpen {
namespace {

using namespace engine;
using namespace test;

constexpr const char* kItself = "hat||true||Hats|hat_07";
// Single bars separate the fields. Counted from 0, field 6 is the extra hat_07; filling it makes a
// drag leave a copy in the cell.
constexpr const char* kLeavingACopy = "hat||true||Hats|hat_07|hat_07";

class Cells : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    // The base set-up has to come first because it is what fills in control. Without a starting
    // roll the list stays put, so a cell's x is also its place on the palette.
    control->m_startedRollType = ScrollPositionControl::StartedRollType::None;
  }

  Ref<ScrollItem> Watched(const std::string& line, const char* cellTemplate = "Cell.prefab") {
    const auto cell = Generate(line, 0, cellTemplate);
    cell->OnClick = [this](auto, auto) { heard += "click "; };
    cell->OnDragOut = [this](auto, auto picture) {
      heard += "out ";
      dragged = picture;
    };
    Step();
    return cell;
  }

  std::string heard;
  Ref<DragObject> dragged;
};

TEST_F(Cells, BuildsItsPictureFromItsLine) {
  // The picture is 200 x 100 and the limit 120 x 130, so the width decides: 120 / 200 = 0.6 gives
  // 120 x 60. Field 14 sets the frame's alpha to 0.8, and the first-touch colour halves it to 0.4.
  const auto fitted = Generate("hat||||Hats|hat_07|||||false|0|||0.8");
  // This file does not exist, so the cell falls back to the picture named in its line.
  fitted->mMainTextureFile = folder / "missing.png";
  fitted->mFristTouchColor = true;
  // The scale of 0.5 in field 12 replaces the fitting and gives 100 x 50, which m_uwScale2th
  // widens to 200 x 50. Field 13 is the icon's offset.
  const auto scaled = Generate("hat||||Hats|hat_07.png|||||false|0|0.5,0.5|(12,-30)");
  scaled->m_uwScale2th = {2, 1};
  const auto sprite = Generate("hat||||Sheet|red", 0, "SpriteCell.prefab");
  const auto blank = Generate(kItself, 300);
  blank->Template = nullptr;
  Step();
  EXPECT_EQ(fitted->mIcon->localSize(), Vector2(120, 60));
  EXPECT_EQ(fitted->mMainTextureFile, "Hats/hat_07.png");
  EXPECT_FLOAT_EQ(fitted->mFrame->alpha(), 0.4f);
  EXPECT_EQ(scaled->mIcon->localSize(), Vector2(200, 50));
  EXPECT_EQ(scaled->mIcon->transform()->localPosition(), Vector3(12, -30, 0));
  EXPECT_EQ(sprite->mSprite->localSize(), Vector2(120, 60));
  // A created widget lies 5 above its source: the icon's 2 becomes 7, and the sprite's 7 becomes
  // 12.
  EXPECT_EQ(fitted->CreateUIWidget(root, "Worn")->GetComponent<TextureWidget>()->depth(), 7);
  EXPECT_EQ(sprite->CreateUIWidget(root, "Worn")->GetComponent<SpriteWidget>()->depth(), 12);
  EXPECT_TRUE(log.Has("without a Template"));
  EXPECT_FALSE(blank->mIcon->gameObject()->activeSelf());
  EXPECT_FALSE(Generate("hat", 0, "Nothing.prefab"));
}

TEST_F(Cells, DecidesWhatASwipeMeans) {
  struct Case {
    const char* line;
    Vector2 dragValue, swipe;
    const char* outcome;
  };
  SetScreenSize(2340, 1080);
  // A swipe has to go far enough in the direction of mDragValue: 50 against 40 is enough, 35 is
  // not, nor is 50 the opposite way. Beside 50 upwards, 10 sideways is tolerated and 31 is not. A
  // failed swipe is not a click either. Where the line rules dragging out, by false in field 2 or
  // by 5 in field 11, even a swipe of 50 counts as a click.
  for (const Case& swipe : {Case{kItself, {0, 40}, {10, 50}, "out "},
                            {kItself, {0, 40}, {31, 50}, ""},
                            {kItself, {0, 40}, {0, 35}, ""},
                            {kItself, {0, -40}, {0, 50}, ""},
                            {kItself, {0, -40}, {0, -50}, "out "},
                            {kItself, {-40, 0}, {-50, 10}, "out "},
                            {kItself, {0, 0}, {20, 0}, "out "},
                            {kItself, {0, 40}, {0, 0}, "click "},
                            {"hat||false||Hats|hat_07", {0, 40}, {0, 50}, "click "},
                            {"hat||true||Hats|hat_07|||||false|5", {0, 40}, {0, 50}, "click "}}) {
    heard.clear();
    const auto cell = Watched(swipe.line);
    cell->mDragValue = swipe.dragValue;
    // Earlier rounds may have scrolled the list, so the touch starts from the list's present x,
    // where the new cell lies.
    Drag(At(ListX()), At(ListX() + swipe.swipe.x, swipe.swipe.y), 1);
    EXPECT_EQ(heard, swipe.outcome) << swipe.line << " " << swipe.swipe.x << "," << swipe.swipe.y;
    Advance(2);
    Destroy(cell->gameObject());
  }
}

TEST_F(Cells, APictureIsSeenAllTheWayOutAndBackAndWhereItIsKept) {
  for (const char* line : {kItself, kLeavingACopy}) {
    const auto cell = Generate(line, 150);
    cell->m_autoMoveDragItem2BoxRoot = true;
    cell->OnDragOut = [](auto, auto) {};
    bool keep = false;
    cell->OnMoveEnd = [&](auto, auto, auto) { return keep; };
    const auto carryUp = [&] {
      Step();
      Press(At(150));
      // The first move passes the 40 units that drag the picture out; the second carries it far
      // above the list.
      Move(At(150, 50));
      Move(At(150, 500));
      Advance(0.3);
      Release();
    };
    carryUp();
    Step(3);
    // The picture is still on its way home. The list's clip ends 85 above its centre, so red above
    // 200 proves that the picture is not cut off by it.
    EXPECT_GT(AreaOfColor(kRed).yMax(), At(0, 200).y) << line;
    Advance(0.5);
    // Exactly one 120 x 60 picture centred on x = 150; anything left behind elsewhere would widen
    // the area.
    EXPECT_THAT(AreaOfColor(kRed), NearRect(Rect::FromCorners(At(90, -30), At(210, 30)))) << line;
    EXPECT_EQ(TouchCamera::Pick(At(150)), cell->mIcon->gameObject());

    // A true result from OnMoveEnd keeps the picture where it was let go, instead of sending it
    // home.
    keep = true;
    carryUp();
    Advance(0.5);
    EXPECT_THAT(PixelAt(At(150, 500)), Near(kRed)) << line;
    Destroy(cell->gameObject());
  }
}

TEST_F(Cells, ASpriteCellLeavesAWorkingCopyAndLeadsAFollower) {
  const auto cell = Watched("hat||true||Sheet|red|red||||false|0||12,-30", "SpriteCell.prefab");
  // Held from before the drag, so that its alpha can be read whatever mSprite refers to later.
  const auto original = cell->mSprite;
  Ref<GameObject> follower;
  cell->OnDragOut.Add([&](auto, auto) {
    follower = cell->InstantiateUIWidget(root, GameObject::Create(), "Hat", true, false);
  });
  std::optional<Vector3> reported;
  cell->OnMovingWithOutDragOut = [&](auto, Vector3 collisionPos, auto) {
    if (!reported) reported = collisionPos;
  };
  Press(At(0));
  Move(At(0, 50));
  Move(At(0, 300));
  Advance(0.3);
  EXPECT_THAT(follower->transform()->position(), Near(Vector3(0, kListY + 300, 0), 0.5f));
  EXPECT_THAT(*reported, Near(Vector3(12, kListY - 30, 0), 0.5f))
      << "the sprite's place, as there is no icon";
  EXPECT_EQ(original->alpha(), 0);
  Release();
  EXPECT_EQ(cell->mSprite->depth(), 7);
  EXPECT_EQ(cell->mSprite->GetComponent<BoxCollider2D>()->size(), Vector2(90, 90));
  Advance(0.5);
  Tap(At(0));
  EXPECT_EQ(heard, "out click ");
}

TEST_F(Cells, ASubscriberMayDestroyTheCellInAnyEvent) {
  // The parameter pack takes whatever else an event passes, so one handler fits all the
  // signatures. The cell disappears while its event is still running, so the code that raised the
  // event must not touch it afterwards.
  const auto destroy = [](Ref<ScrollItem> cell, auto...) {
    return DestroyImmediate(cell->gameObject()), true;
  };
  for (int event = 0; event < 6; ++event) {
    const auto cell = Watched(kLeavingACopy);
    // These three events share a type and can be picked by number; the others differ in their
    // signatures and are assigned one by one.
    ScrollItem::EventNormal* plain[] = {&cell->OnTouchBegin, &cell->OnDragOut, &cell->OnTouchEnd};
    if (event < 3) *plain[event] = destroy;
    if (event == 3) cell->OnMovingWithOutDragOut = destroy;
    if (event == 4) cell->OnMoving = destroy;
    if (event == 5) cell->OnMoveEnd = destroy;
    Drag(At(0), At(0, 200), 3);
    Advance(0.5);
    EXPECT_FALSE(cell) << event;
    EXPECT_FALSE(list->GetComponent<WidgetScrollView>()->IsHeldBy(0));
  }
}

TEST_F(Cells, AClickPulsesTheCellAndMovesTheHighlight) {
  std::vector<Ref<ScrollItem>> cells;
  for (const float x : {-150, 150}) {
    cells.push_back(Generate("hat||||Hats|hat_07|||||false|0|||0.8", x));
    cells.back()->mDragOutEffect = ScrollItem::TouchEffect::ScaleWithAlphaAndRestoreOldSelectAlpha1;
  }
  Step();
  Tap(At(-150));
  Advance(0.1);
  // This tap falls within the first pulse. Alpha must stay at 0.8 / 2 = 0.4 and not be halved
  // again, and the scale must still find its way back to 1.
  Tap(At(-150));
  Advance(0.25);
  EXPECT_NEAR(cells[0]->transform()->localScale().x, 0.9f, 0.005f);
  EXPECT_FLOAT_EQ(cells[0]->mFrame->alpha(), 0.4f);
  Tap(At(150));
  Advance(0.6);
  EXPECT_EQ(cells[0]->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(cells[0]->mFrame->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(cells[1]->mFrame->alpha(), 0.4f);
}

TEST_F(Cells, OnlyWholeCellsCountAsVisible) {
  // A cell reaches 75 to each side and the view ends at 300. At 220 its edge is at 295 and inside;
  // at 230 it is at 305 and the cell is no longer whole.
  for (const float x : {-230, -220, 220, 230}) {
    const auto cell = Generate(kItself, x);
    cell->mVisibleLB = GameObject::Find("LeftSide");
    cell->mVisibleRT = GameObject::Find("RightSide");
  }
  std::vector<Ref<ScrollItem>> visible;
  EXPECT_EQ(GameUtils::GetVisibleItem(list->gameObject(), visible, false)->transform()->localPosition().x,
            -220);
  EXPECT_TRUE(GameUtils::GetVisibleItem(list->gameObject(), visible, true));
  EXPECT_EQ(visible.size(), 4u);
}

}  // namespace
}  // namespace playpen
