/*
 * Plays fingers on the screen and checks which objects TouchCamera picks and which messages they
 * get, in what order. A listener component writes down each message and can run a hook on it,
 * which lets the tests redirect, drop or destroy things in the middle of a touch. The later tests
 * put a scroll view, its bar and its spring under the same fingers and compare positions in UI
 * units.
 */
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_button.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"
#include "support/widget_ui.h"

namespace engine {
namespace {

using namespace test;
using testing::ElementsAre;

/// Notes the messages that its object gets.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  Vector2 dragged;
  Delegate<void(std::string)> onMessage;

  // Messages reach the component by these registered names, so a method that is not listed here is
  // not heard.
  static void Describe(ClassBuilder<Listener>& type) {
    type.Method("OnPress", [](Listener& self, bool pressed) { self.Hear(pressed ? "press" : "release"); })
        .Method("OnDragStart", [](Listener& self) { self.Hear("start"); })
        .Method("OnDrag", &Listener::OnDrag)
        .Method("OnDragEnd", [](Listener& self) { self.Hear("end"); })
        .Method("OnClick", [](Listener& self) { self.Hear("click"); })
        .Method("OnDoubleClick", [](Listener& self) { self.Hear("double"); });
  }

 private:
  void OnDrag(Vector2 delta) {
    dragged += delta;
    // A drag sends many moves, and a run of them is noted once while dragged sums them all. The
    // list must not be empty here, which holds because a press or a start is noted before.
    if (heard.back() != "drag") Hear("drag");
  }
  // The note is made before the hook runs, and nothing of the object is touched afterwards,
  // because the hook may destroy the listener.
  void Hear(const std::string& message) {
    heard.push_back(message);
    onMessage(message);
  }
};

class WidgetTouches : public EngineTest {
 protected:
  Ref<Listener> AddListener(Vector2 position = {}) {
    return AddBlock(root, kWhite, position)->gameObject()->AddComponent<Listener>();
  }

  Ref<GameObject> root = InstantiateResource("Prefabs/UIRoot");
};

TEST_F(WidgetTouches, DeliversTapsAndDragsInOrderOnEveryScreen) {
  const auto listener = AddListener({100, -200});
  for (const auto& [width, height] : {std::pair{1363, 768}, {1024, 768}, {2340, 1080}, {768, 1363}}) {
    SetScreenSize(width, height);
    listener->heard.clear();
    listener->dragged = {};
    // The listener reaches from 50 to 150 and from -250 to -150, so this point is 5 units inside
    // its corner. The first tap, at 155, is 5 units outside and must leave no message.
    const Vector2 corner = OnScreen({145, -245});
    Tap(OnScreen({155, -245}));
    Tap(corner);
    Tap(corner);
    Drag(corner, corner + Vector2(-60, 30), 30);
    EXPECT_THAT(listener->heard, ElementsAre("press", "release", "click", "press", "release", "click",
                                             "double", "press", "start", "drag", "end", "release"));
    // The sum is in screen pixels and the same for every size. It holds the whole way of the
    // finger, including what it covered before the drag started.
    EXPECT_THAT(listener->dragged, Near(Vector2(-60, 30), 0.01f));
  }
}

TEST_F(WidgetTouches, ReachesWhatIsDrawnOnTop) {
  // The point is 40 right of the centre: inside the 100 x 100 blocks, but outside the 50 x 50 clip
  // region that is set later, which reaches only to 25.
  const auto picked = [] { return TouchCamera::Pick(OnScreen({40, 0})); };
  const auto panel = AddPanel(root, 1, {100, 100});
  const auto inPanel = AddBlock(panel->gameObject(), kRed);
  const auto front = AddBlock(root, kGreen);
  const auto back = AddBlock(root, kBlue);
  back->SetDepth(-1);
  // Moved in z as well, to show that the widget's depth of -1 decides and not its position.
  back->transform()->SetLocalPosition({0, 0, -10});
  // Swaps in a 2D collider, so that the widgets compete across both kinds of physics.
  DestroyImmediate(front->GetComponent<BoxCollider>());
  front->gameObject()->AddComponent<BoxCollider2D>();
  AddWidgetCollider(front->gameObject());

  EXPECT_EQ(picked(), inPanel->gameObject());
  panel->SetAlpha(0);
  EXPECT_EQ(picked(), front->gameObject());
  panel->SetAlpha(1);
  panel->SetClipRegion({0, 0, 50, 50});
  EXPECT_EQ(picked(), front->gameObject());

  SpawnPixelCamera();
  const auto solid = Spawn<BoxCollider>();
  // The cube surrounds the widgets, yet they are picked first. At 200 no widget is in the way, and
  // the cube is reached.
  solid->SetSize({500, 500, 500});
  EXPECT_EQ(picked(), front->gameObject());
  EXPECT_EQ(TouchCamera::Pick(OnScreen({200, 0})), solid->gameObject());
}

TEST_F(WidgetTouches, KeepsARecordForEachFingerThatCallersRedirect) {
  const auto source = AddListener({-200, 0});
  const auto heir = AddListener({0, 300});
  const auto other = AddListener({200, 0});
  // Runs on the press, so the heir gets the rest of the touch from "start" on and never a press of
  // its own.
  source->onMessage = [&](std::string) { TouchCamera::currentTouch()->Redirect(heir->gameObject()); };
  other->onMessage = [&](std::string message) {
    EXPECT_EQ(TouchCamera::currentTouchID(), 1);
    // After this the finger has no object, so neither the drag nor the release is heard.
    if (message == "start") TouchCamera::currentTouch()->DropFocus();
  };
  Press(OnScreen({-200, 0}));
  // Finger 1 does its whole drag while finger 0 is still down, so a record shared between them
  // would mix up the two lists.
  Drag(OnScreen({200, 0}), OnScreen({300, 0}), 5, 1);
  Move(OnScreen({-100, 0}));
  Release();
  EXPECT_THAT(source->heard, ElementsAre("press"));
  EXPECT_THAT(heir->heard, ElementsAre("start", "drag", "end", "release"));
  EXPECT_THAT(other->heard, ElementsAre("press", "start"));
  EXPECT_FALSE(TouchCamera::currentTouch());
}

TEST_F(WidgetTouches, NeverSticksWhenAnObjectChangesInItsOwnTouch) {
  const std::function<void(Ref<GameObject>)> kChanges[] = {
      [](auto object) { DestroyImmediate(object); }, [](auto object) { Destroy(object); },
      [](auto object) { object->SetActive(false); },
      [](auto object) { object->transform()->SetParent(nullptr); }};
  for (const auto& change : kChanges) {
    // Four changes at five moments make twenty touches, each of which must leave finger 0 free
    // again.
    for (const std::string moment : {"press", "start", "drag", "end", "release"}) {
      const auto listener = AddListener();
      listener->onMessage = [&](std::string message) {
        if (message == moment) change(listener->gameObject());
      };
      Drag(OnScreen({}), OnScreen({40, 0}), 2);
      EXPECT_FALSE(TouchCamera::IsHolding(0));
      // A destroyed listener has no list to look at. One that was switched off or moved out of the
      // tree must still have got its release.
      if (!listener) continue;
      EXPECT_EQ(listener->heard.back(), "release") << moment;
      // Clears the centre for the next case, whose listener is placed at the same spot.
      DestroyImmediate(listener->gameObject());
    }
  }
}

TEST_F(WidgetTouches, ButtonDimsWhilePressedAndCallsItsHandlers) {
  const auto block = AddBlock(root, kRed);
  const auto button = block->gameObject()->AddComponent<WidgetButton>();
  const auto target = Spawn<Listener>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // A handler is a target and the name of a method to call on a click. The name used here does not
  // mean that a double click takes place: "double" is noted for the one click.
  button->handlers.push_back({target, "OnDoubleClick"});
  Press(OnScreen({}));
  Advance(0.2);
  EXPECT_THAT(block->color(), Near(kRed * button->pressedTint));
  Release();
  // Let go 200 units away, off the button, so it must not count as a click, and the tint must fade
  // back.
  Drag(OnScreen({}), OnScreen({200, 0}));
  Advance(0.2);
  EXPECT_EQ(block->color(), kRed);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(target->heard, ElementsAre("double"));
}

/// A view 400 wide over ten items that reach from -500 to 500.
class Scrolling : public WidgetTouches {
 protected:
  // The items are 100 wide with centres from -450 to 450, and the last is red. With 200 visible to
  // each side, the view can rest anywhere from x = 300, at the first item, to x = -300, at the
  // last.
  Scrolling() {
    for (int i = 0; i < 10; ++i) {
      items.push_back(AddBlock(view->gameObject(), i == 9 ? kRed : kBlue, {-450 + 100 * i, 0})->gameObject());
      items.back()->AddComponent<DragScrollView>();
    }
    view->SetScrollBar(bar);
    view->onDragStarted = [this] { events.push_back("started"); };
    view->onDragFinished = [this] { events.push_back("finished"); };
    view->onStoppedMoving = [this] { events.push_back("stopped"); };
    Step();
  }
  float x() const { return view->transform()->localPosition().x; }

  Ref<WidgetScrollView> view = AddPanel(root, 1, {400, 100})->gameObject()->AddComponent<WidgetScrollView>();
  Ref<WidgetScrollBar> bar = Spawn<WidgetScrollBar>(root->transform());
  std::vector<Ref<GameObject>> items;
  std::vector<std::string> events;
};

TEST_F(Scrolling, FollowsOneFingerThenCoastsAndSpringsBackAtTheEnd) {
  Press(OnScreen({110, 0}));
  // A second finger on another item moves nothing while the first one holds the view.
  Drag(OnScreen({-110, 0}), OnScreen({0, 0}), 3, 1);
  Move(OnScreen({60, 30}));
  Move(OnScreen({10, 30}));
  // The finger went from 110 to 10, so the view is at -100, and the 30 upwards is ignored. Of the
  // 600 units of travel 400 are used, which gives the bar 2/3.
  EXPECT_THAT(view->transform()->localPosition(), Near(Vector3(-100, 0, 0), 0.01f));
  EXPECT_NEAR(bar->value(), 2 / 3.f, 1e-3);
  Release();
  Advance(3);
  // The speed at release carries the view to its end, where it settles with the last item, at 450
  // - 300 = 150, against the right edge.
  EXPECT_NEAR(x(), -300, 0.01f);
  EXPECT_THAT(events, ElementsAre("started", "finished", "stopped"));
  EXPECT_THAT(AreaOfColor(kRed), NearRect(Rect::FromCorners(OnScreen({100, -50}), OnScreen({200, 50}))));
  EXPECT_NEAR(AreaOfColor(kBlue).x, OnScreen({-200, 0}).x, 1);
}

TEST_F(Scrolling, LetsGoWhenTheHeldItemIsDestroyed) {
  // Goes to the start, x = 300, which puts item 0 at -150, right under the finger.
  view->ResetPosition();
  Press(OnScreen({-150, 0}));
  Move(OnScreen({0, 0}));
  EXPECT_GT(x(), 300);
  Destroy(items[0]);
  Advance(3);
  // Without item 0 the content begins at -400 instead of -500, so the resting place at that end
  // moves from 300 to 200.
  EXPECT_NEAR(x(), 200, 0.01f);
  EXPECT_FALSE(view->isDragging());
}

TEST_F(Scrolling, IsSteeredByItsBar) {
  bar->track = AddBlock(bar->gameObject(), kWhite, {0, -200}, {400, 20});
  bar->thumb = AddBlock(bar->gameObject(), kGreen, {0, -200}, {100, 20});
  // The blocks come with colliders of their own, which would take the touch away from the bar's
  // object.
  for (const auto& part : {bar->track, bar->thumb}) DestroyImmediate(part->GetComponent<BoxCollider>());
  AddWidgetCollider(bar->gameObject());
  Drag(OnScreen({0, -200}), OnScreen({-75, -200}));
  // The thumb has 400 - 100 = 300 units of travel, so 75 to the left takes the value from 0.5 to
  // 0.25. The view follows to 300 - 0.25 * 600 = 150.
  EXPECT_NEAR(x(), 150, 0.01f);
  EXPECT_THAT(bar->thumb->transform()->localPosition(), Near(Vector3(-75, -200, 0), 0.01f));
}

TEST_F(Scrolling, SpringGlidesOnUnscaledTimeAndLeavesTheClipRegionInPlace) {
  Time::SetTimeScale(0);
  int finished = 0;
  SpringPanel::Begin(view->gameObject(), {150, 0, 0}, 10)->onFinished = [&] { ++finished; };
  Advance(2);
  // Compared exactly: the spring has to end on its target and not merely come near it.
  EXPECT_EQ(x(), 150);
  EXPECT_EQ(finished, 1);
  // The object has moved by 150, but the corner is still at -200: the clip region shifts the other
  // way to stay put on the screen.
  EXPECT_THAT(view->panel()->worldCorners()[0], Near(Vector3(-200, -50, 0), 0.01f));
}

TEST_F(WidgetTouches, ATemplateNamesTheWayThatAViewScrolls) {
  const auto list = InstantiateJson(
      R"({"components": [{"type": "WidgetPanel"}, {"type": "WidgetScrollView", "movement": "Vertical"}]})");
  EXPECT_FALSE(list->GetComponent<WidgetScrollView>()->canMoveHorizontally());
}

}  // namespace
}  // namespace engine
