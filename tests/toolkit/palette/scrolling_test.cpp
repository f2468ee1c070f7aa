/*
 * Drives two scrolling widgets with simulated fingers and a stepped clock: the fixture's
 * ScrollPositionControl, then a ScrollViewSwapper filled with numbers. The first group reads
 * results back through ListX(), bar() and the "palette" preference, and runs frames with Step or
 * Advance before reading what a change did. The second group looks cells up by their place, since
 * a cell stands for an item only while that item is in view.
 */
#include "engine/io/preferences.h"
#include "support/lua.h"
#include "toolkit/palette/palette_fixture.h"
#include "toolkit/palette/recycling_list.h"

namespace playpen {
namespace {

using namespace engine;
using namespace test;
using Control = ScrollPositionControl;

/// Content 2000 wide, so the edges are 700 from the centre position and the markers 450.
class ScrollControl : public PaletteTest {
 protected:
  // The base call comes first because the lines below it use list and control. The sides stand at
  // -300 and 300, which gives the edge as 1000 - 300 = 700; a marker at -750 meets the left side
  // when the list is at 450.
  void PrepareRun() override {
    PaletteTest::PrepareRun();
    content = AddBlock(list->gameObject(), kBlue, {}, {2000, 100});
    content->gameObject()->AddComponent<DragScrollView>();
    control->m_panelSide1 = GameObject::Find("LeftSide");
    control->m_panelSide2 = GameObject::Find("RightSide");
  }
  float bar() const { return control->m_scrollBar->value(); }

  Ref<Widget> content;
};

TEST_F(ScrollControl, SpringsBackToAMarkerAndSavesThatUnlessAScriptTakesOver) {
  control->m_springType = Control::SpringType::WithSpringObject;
  Drag(At(-290), At(310));
  Advance(3);
  EXPECT_NEAR(ListX(), 450, 0.1f);
  EXPECT_NEAR(Preferences::GetFloat("palette"), 450, 0.1f);

  // Answering true in both events takes over from the spring. The second drag would carry the list
  // from 450 to 1050, so it stops at the edge, 700, which lies past the marker and so inside the
  // spring-back area.
  control->OnDragFinished = control->OnScrollStopMoving = [](auto) { return true; };
  Drag(At(-290), At(310));
  Advance(3);
  EXPECT_NEAR(ListX(), 700, 0.1f);
  EXPECT_TRUE(control->InSpringBackArea());
  control->m_panelSide2 = nullptr;
  EXPECT_FALSE(control->InSpringBackArea());
}

TEST_F(ScrollControl, RollsIn) {
  using Roll = Control::StartedRollType;
  struct Case {
    Roll roll;
    bool firstLoad, answer;
    float start, end;
  };
  // With -200 saved and an offset of -100, a returning LastPosOffet roll runs from -300 to -200. A
  // first load passes over the saved value and runs from the edge at 700 to 0. SpringMin2Max runs
  // from one marker to the other, and Normal moves on a first load but not later.
  for (const Case& roll : {Case{Roll::LastPosOffet, false, true, -300, -200},
                           {Roll::LastPosOffet, true, true, 700, 0},
                           {Roll::SpringMin2Max, false, false, -450, 450},
                           {Roll::Normal, true, true, 0, 700},
                           {Roll::Normal, false, false, 0, 0}}) {
    Restart();
    Preferences::SetFloat("palette", -200);
    control->m_startedRollType = roll.roll;
    control->m_firstLoad = roll.firstLoad;
    control->m_startedOffset = -100;
    control->m_scrollStartRollStrength = 10;
    Step();
    EXPECT_EQ(control->FristRoll(), roll.answer);
    EXPECT_NEAR(ListX(), roll.start, 0.1f);
    Advance(1.5);
    EXPECT_NEAR(ListX(), roll.end, 0.1f);
  }
}

TEST_F(ScrollControl, ButtonsAccelerateOrTravel) {
  Step();
  // Bar 0 corresponds to the list at 700. Holding the left button builds the speed up to -1 within
  // a second; after the release the bar runs on from about 0.4 to its end, where the speed becomes
  // 0.
  control->SetBarValue(1);
  Press(At(-400));
  Advance(1);
  EXPECT_NEAR(control->m_speed, -1, 0.02f);
  EXPECT_NEAR(bar(), 0.4f, 0.03f);
  Release();
  Advance(1.1);
  EXPECT_EQ(control->m_speed, 0);
  EXPECT_NEAR(ListX(), 700, 0.1f);

  control->m_btnContrltype = Control::ButtonControlType::ActionDistance;
  Tap(At(400));
  Advance(0.6);
  EXPECT_EQ(bar(), 0.5f);
  control->m_btnContrltype = Control::ButtonControlType::ActionToEnd;
  Tap(At(400));
  Advance(0.25);
  EXPECT_EQ(bar(), 1);
}

TEST_F(ScrollControl, AButtonThatIsNoLongerEitherOfTheTwoTravelsNowhere) {
  using Type = Control::ButtonControlType;
  struct Case {
    Type type;
    float bar;
  };
  // Without m_btn2 the tap matches neither button: ActionToEnd takes the bar from 0.75 to 0, while
  // ActionDistance leaves it where it was.
  for (const Case& button : {Case{Type::ActionToEnd, 0}, {Type::ActionDistance, 0.75f}}) {
    Restart();
    Step();
    control->SetBarValue(0.75f);
    control->m_btnContrltype = button.type;
    control->m_btn2 = nullptr;
    Tap(At(400));
    Advance(0.6);
    EXPECT_EQ(bar(), button.bar) << static_cast<int>(button.type);
  }
}

TEST_F(ScrollControl, MarkersCloserTogetherThanTheSidesLetTheListComeToRest) {
  control->m_springType = Control::SpringType::WithSpringObject;
  // The first marker needs the list at -100 to reach -300, the last needs it at 100 to reach 300.
  // Both cannot hold, so the second wait shows that the list does not swing between the two.
  list->Find("First")->SetLocalPosition({-200, 0, 0});
  list->Find("Last")->SetLocalPosition({200, 0, 0});
  Drag(At(0), At(50));
  Advance(3);
  const float rest = ListX();
  EXPECT_NEAR(rest, -100, 0.1f) << "the first marker is lined up with its side";
  Advance(3);
  EXPECT_NEAR(ListX(), rest, 0.1f);
}

TEST_F(ScrollControl, FitsANarrowScreenAndCentresNarrowContent) {
  SetScreenSize(1024, 768);
  control->m_panelType = Control::PanelType::FullScreen;
  control->m_regionFixWide = {-24, 0};
  content->SetWidth(500);
  Step();
  // 1024 less 24 leaves a clip 1000 wide, and 181.5 is half of 1363 - 1000. Content 500 wide fits
  // inside the clip, so it is centred.
  EXPECT_EQ(control->m_scrollPanel->clipRegion(), Vector4(0, 0, 1000, 768));
  EXPECT_EQ(control->m_panelSide1->transform()->localPosition().x, -300 + 181.5f);
  EXPECT_EQ(bar(), 0.5f);
  EXPECT_EQ(ListX(), 0);
}

class NumberCell : public Component {
 public:
  int number = -1;
  int showTimes = 0;

  // The list reaches a cell through these names. An item that is not an int, such as a script's
  // table, sets number to -1.
  static void Describe(ClassBuilder<NumberCell>& type) {
    type.Method("OnDataEnter", [](NumberCell& self, int times) { self.showTimes = times; })
        .Method("OnDataChanged",
                [](NumberCell& self, const Any& item) { self.number = item.TryAs<int>().value_or(-1); });
  }
};

/// Three columns of cells 100 x 100 in a vertical view 300 x 250.
class RecyclingList : public EngineTest {
 protected:
  RecyclingList() {
    view->movement = ScrollMovement::Vertical;
    // Puts the column centres at -100, 0 and 100. In a view 250 high the rows are centred on 75,
    // -25 and -125, so {0, -25} is row 1, column 1: item 3 + 1 = 4.
    list->transform()->SetLocalPosition({-100, 0, 0});
    list->SetMaxColumn(3);
    list->SetCellWidth(100);
    list->SetCellHeight(100);
    list->OnCreateSubItem = [] {
      const auto cell = GameObject::Create("Cell");
      cell->AddComponent<Widget>();
      cell->AddComponent<NumberCell>();
      return cell;
    };
  }
  void Fill(int count) {
    for (int number = 0; number < count; ++number) list->Add(number);
    Step();
  }
  // Gives nullptr when no cell centre lies within 1 unit, so a caller that reads number at once
  // needs an occupied place.
  Ref<NumberCell> CellAt(Vector2 uiPoint) const {
    for (const auto& cell : list->GetComponentsInChildren<NumberCell>()) {
      if (glm::distance(Vector2(cell->transform()->position()), uiPoint) < 1) return cell;
    }
    return nullptr;
  }

  // The order of these members matters: each initialiser uses the one above.
  Ref<GameObject> root = InstantiateResource("Prefabs/UIRoot");
  Ref<WidgetScrollView> view = AddPanel(root, 1, {300, 250})->gameObject()->AddComponent<WidgetScrollView>();
  Ref<ScrollViewSwapper> list = Spawn<ScrollViewSwapper>(view->transform());
};

TEST_F(RecyclingList, KeepsCellsOnlyForWhatIsInView) {
  Fill(3000);
  EXPECT_EQ(CellAt({0, -25})->number, 4);
  Drag(OnScreen({0, -100}), OnScreen({0, 300}));
  Advance(2);
  EXPECT_GT(view->transform()->localPosition().y, 500);
  view->SetScrollAmount({0, 1});
  Step();
  EXPECT_EQ(CellAt({100, -75})->number, 2999);
  view->ResetPosition();
  Step();
  EXPECT_EQ(CellAt({-100, 75})->showTimes, 2);
  EXPECT_LE(list->GetComponentsInChildren<NumberCell>().size(), 12u);
  EXPECT_EQ(list->Query<int>([](int number) { return number % 1000 == 1; }), std::vector({1, 1001, 2001}));
}

TEST_F(RecyclingList, RemovalSlidesTheRestUpBehindATouchMask) {
  Fill(12);
  const auto removed = CellAt({0, 75});
  const auto next = CellAt({100, 75});
  // The 77 matches nothing and is passed over. The second removal arrives while the first is still
  // sliding; with 1 and 5 gone, index 8 of what is left holds 10.
  list->RemoveList({1, 77});
  Advance(0.1);
  list->Remove(5);
  EXPECT_EQ(TouchCamera::Pick(OnScreen({}))->transform()->parent()->name(), "ScrollView-Swapper-Event-Mask");
  Advance(0.6);
  EXPECT_FALSE(removed);
  EXPECT_EQ(CellAt({0, 75}), next);
  EXPECT_EQ(CellAt({100, -125})->number, 10);
  EXPECT_EQ(CellAt({100, -125})->GetComponent<Widget>()->alpha(), 1);
  EXPECT_EQ(TouchCamera::Pick(OnScreen({}))->name(), "_BoundWidget");

  list->ClearAll();
  Step();
  EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(RecyclingList, RemovesAScriptsItemsByWhatTheyAre) {
  test::Lua lua;
  lua.Set("list", list);
  lua.Run(R"(
    a, b, c, d, g = {}, {}, {}, {}, GameObject("g")
    for _, item in ipairs({a, b, c, d, a, 7, "seven", g}) do list:Add(item) end)");
  Step();
  // An entry removes one occurrence, so the second a stays. The fresh {} equals no item, since Lua
  // compares tables by identity.
  lua.Run(R"(
    list:Remove(b)
    list:RemoveList({a, {}, c, "seven", g}))");
  Advance(0.6);
  lua.Run("left = list:GetDataList()");
  EXPECT_EQ(lua.Text("#left, left[1] == d, left[2] == a, left[3]"), "3, true, true, 7");
  EXPECT_EQ(CellAt({100, 75})->number, 7);
}

TEST_F(RecyclingList, SaysWhatIsMissing) {
  list->OnCreateSubItem.Clear();
  Fill(2);
  EXPECT_EQ(log.Count("OnCreateSubItem"), 2);
  EXPECT_EQ(log.Count("no receiver on the cell \"SubItem-Invalid\""), 2);
  EXPECT_EQ(view->bounds().size.y, 250);
}

}  // namespace
}  // namespace playpen
