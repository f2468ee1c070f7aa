/*
 * Sends presses, moves and releases to buttons, lists, a slider and a text field, and checks both
 * what they report and where they end up. A finger is pressed, moved and released in that order,
 * with a number to tell two fingers apart. `Listener` writes down the events it gets as words, so
 * one string proves their order; `clicks` counts over the buttons made by `AddButton`. Lists start
 * at the lower end of their content.
 */
#include "canvas_fixture.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/slider.h"
#include "engine/device/input.h"
#include "support/lua.h"

namespace engine {
namespace {

using namespace test;

class Listener : public Component,
                 public PressHandler,
                 public HoverHandler,
                 public DragHandler,
                 public SelectHandler {
 public:
  // Also empties the record, so the next check sees only newer events.
  std::string Take() { return std::exchange(m_heard, ""); }

 private:
  void OnPointerDown(const PointerEventData&) override { m_heard += "down "; }
  void OnPointerUp(const PointerEventData&) override { m_heard += "up "; }
  void OnPointerClick(const PointerEventData&) override { m_heard += "click "; }
  void OnPointerEnter(const PointerEventData&) override { m_heard += "enter "; }
  void OnPointerExit(const PointerEventData&) override { m_heard += "exit "; }
  void OnInitializePotentialDrag(const PointerEventData&) override { m_heard += "maybe "; }
  void OnBeginDrag(const PointerEventData&) override { m_heard += "begin "; }
  void OnDrag(const PointerEventData& event) override { m_heard += fmt::format("drag{} ", event.delta.x); }
  void OnEndDrag(const PointerEventData&) override { m_heard += "end "; }
  void OnSelect() override { m_heard += "select "; }
  void OnDeselect() override { m_heard += "deselect "; }

  std::string m_heard;
};

class CanvasTouches : public CanvasTest {
 protected:
  Ref<Button> AddButton(const Rect& area, const Ref<Component>& parent = nullptr) {
    const auto button = Attach<Button>(Add(area, parent));
    button->onClick.Add([this] { ++clicks; });
    return button;
  }

  /// As high as the screen, over a content that is 1000 high and shows its lower end.
  Ref<ScrollRect> AddList() {
    const auto list = Attach<ScrollRect>(Box({0, 0, 100, 100}, kClear));
    list->horizontal = false;
    list->content = Add({0, 0, 100, 1000}, list)->rectTransform();
    return list;
  }

  // How far the content has moved down: 0 shows its lower end and 900 its upper end, as 1000 - 100
  // can be scrolled.
  static float Scrolled(const Ref<ScrollRect>& list) { return -list->content->offsetMin().y; }

  int clicks = 0;
};

TEST_F(CanvasTouches, RiseFromAGraphicToTheNearestHandler) {
  // The group has no graphic of its own; touches reach the listener through the image under it.
  const auto listener = Attach<Listener>(Add<CanvasGroup>({0, 0, 200, 100}));
  Add({0, 0, 50, 50}, listener);
  Press({10, 10});
  // 5 pixels still make a click, while the 20 of the next press begin a drag, after which no click
  // follows.
  Move({15, 10});
  Release();
  EXPECT_EQ(listener->Take(), "enter select down maybe up click exit ");
  Press({10, 10});
  Move({30, 10});
  Move({90, 10});
  Release();
  EXPECT_EQ(listener->Take(), "enter down maybe begin drag20 exit drag60 up end ");
  // Pressing where nothing is takes the selection away, and the finger then only passes over the
  // image.
  Drag({90, 10}, {10, 10}, 1);
  EXPECT_EQ(listener->Take(), "deselect enter exit ");

  // Transparent but on top: touches stop here and rise to the canvas, past the listener.
  Box({0, 0, 200, 100}, kClear);
  Tap({10, 10});
  EXPECT_EQ(listener->Take(), "");
}

TEST_F(CanvasTouches, ClickAButtonOnlyWhenLiftedOnIt) {
  const auto button = AddButton({0, 0, 50, 50});
  Press({10, 10});
  EXPECT_LT(PixelAt({10, 10}).r, 0.9f);
  Move({90, 10});
  Release();
  EXPECT_EQ(PixelAt({10, 10}), kWhite);
  EXPECT_EQ(clicks, 0);
  // Moving within the button still ends in a click, since the release is on it.
  Drag({10, 10}, {40, 40});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({10, 10});
  button->SetInteractable(true);
  Attach<CanvasGroup>(canvas)->SetInteractable(false);
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTouches, ReachAButtonThatAScriptBuilt) {
  Lua lua;
  lua.Set("canvas", canvas);
  // `object.transform` is read again after the image is added, as a RectTransform has then taken
  // the plain one's place. With the default width of 100 and the full height, the button covers
  // (0, 0, 100, 100).
  lua.Run(R"(
    local object = GameObject("Button")
    object.transform:SetParent(canvas.transform, false)
    local image = object:AddComponent(Image)
    object.transform.anchor = RectAnchor.StretchLeft
    object.transform.pivot = Vector2(0, 0)
    object:AddComponent("Button").onClick:Add(function() image.color = Color(1, 0, 0, 1) end))");
  Tap({10, 10});
  EXPECT_EQ(Drawn(kRed), (Rect{0, 0, 100, 100}));
}

TEST_F(CanvasTouches, GoToAnotherUiWhereItIsDrawnOverThem) {
  AddButton({0, 0, 100, 100});
  const auto own = SpawnPixelCamera();
  const auto other = SpawnPixelCamera();
  EventSystem::OtherUI() = [&](Vector2 point) { return point.x < 50 ? other : nullptr; };
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(own);
  // Clicks add up over the cases. The other UI takes a touch only where it claims the point and
  // its camera is deeper; at equal depth the canvas keeps it.
  const std::tuple<float, Vector2, int> kTaps[] = {
      {1, {10, 10}, 0}, {1, {60, 10}, 1}, {0, {10, 10}, 2}, {-1, {10, 10}, 3}};
  for (const auto& [depth, point, clicksAfter] : kTaps) {
    other->SetDepth(own->depth() + depth);
    Tap(point);
    EXPECT_EQ(clicks, clicksAfter) << depth;
  }
  other->SetDepth(own->depth() + 1);
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  Tap({10, 10});
  // An overlay canvas lies above both cameras, so depth no longer matters.
  EXPECT_EQ(clicks, 4);
}

TEST_F(CanvasTouches, OfASecondFingerLeaveTheFirstAlone) {
  const auto list = AddList();
  const auto button = AddButton({150, 0, 50, 50});
  Press({160, 10}, 0);
  Tap({170, 10}, 1);
  // A tap of finger 1 on a button held by finger 0 neither clicks nor lets it go.
  EXPECT_TRUE(button->isPressed());
  Release(0);
  EXPECT_EQ(clicks, 1);

  Press({50, 90}, 0);
  Move({50, 70}, 0);
  Drag({20, 10}, {20, 90}, 3, 1);
  Move({50, 40}, 0);
  // Dragging starts from y = 70, so 70 - 40 = 30 counts, and the 80 moved by the other finger do
  // not.
  EXPECT_FLOAT_EQ(Scrolled(list), 30);
}

TEST_F(CanvasTouches, NeverStickWhenTheirObjectChangesUnderThem) {
  const std::function<void(Ref<GameObject>)> mishaps[] = {
      [](Ref<GameObject> object) { Destroy(object); },
      [](Ref<GameObject> object) { DestroyImmediate(object); },
      [](Ref<GameObject> object) { object->SetActive(false); },
      [](Ref<GameObject> object) { object->transform()->SetParent(nullptr); },
      [](Ref<GameObject> object) { object->transform()->SetLocalScale({}); },
  };
  for (const auto& mishap : mishaps) {
    const auto list = AddList();
    const auto button = AddButton({150, 0, 50, 50});
    Press({160, 10}, 0);
    Press({50, 90}, 1);
    Move({50, 50}, 1);
    // Both objects change while a finger holds each, so the move and releases that follow meet
    // something destroyed, inactive, off the canvas or scaled to nothing.
    mishap(list->gameObject());
    mishap(button->gameObject());
    Move({50, 20}, 1);
    Release(1);
    Release(0);
    // A reference to a destroyed object is false, which must be tested before the call.
    EXPECT_FALSE(list && list->isDragging());
    EXPECT_FALSE(button && button->isPressed());
  }
  EXPECT_EQ(clicks, 0);

  // Runs after the counter that AddButton added. It destroys the canvas in the middle of its own
  // click, and the error must end in the log, not in the test.
  AddButton({0, 0, 50, 50})->onClick.Add([this] {
    DestroyImmediate(canvas->gameObject());
    throw Error("and a fault");
  });
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Has("and a fault"));
}

TEST_F(CanvasTouches, ScrollAListInsteadOfClickingItsButton) {
  const auto list = AddList();
  const auto button = AddButton({0, 0, 100, 1000}, list->content);
  Tap({50, 50});
  Press({50, 90});
  Move({50, 70});
  EXPECT_FALSE(button->isPressed());
  // The 40 pixels across are ignored as `horizontal` is off; of the height, 70 - 30 = 40 count.
  Move({90, 30});
  // Holding still lets the speed die away, so the release flings nothing.
  Advance(0.5);
  Release();
  Advance(0.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(list->content->offsetMin(), Near(Vector2(0, -40)));
}

TEST_F(CanvasTouches, FlingAListUntilItRestsOrIsCaught) {
  const auto list = AddList();
  Vector2 reported;
  list->onValueChanged.Add([&](Vector2 position) { reported = position; });
  Drag({50, 90}, {50, 10});
  const float atRelease = Scrolled(list);
  ASSERT_TRUE(StepUntil([&] { return list->velocity == Vector2(); }));
  EXPECT_GT(Scrolled(list), atRelease + 100);
  // The reported position runs from 0 to 1 over the 900 that can be scrolled.
  EXPECT_NEAR(reported.y, Scrolled(list) / 900, 1e-4f);

  Drag({50, 90}, {50, 10});
  // A press alone, without a move, catches the flying list.
  Press({50, 50});
  EXPECT_EQ(list->velocity, Vector2());
  list->SetNormalizedPosition({0, 1});
  EXPECT_FLOAT_EQ(Scrolled(list), 900);
}

TEST_F(CanvasTouches, PullAListPastItsEndAsItsMovementAllows) {
  const auto list = AddList();
  list->inertia = false;
  // Moving from 30 to 90 pulls 60 past the lower end. Clamped gives nothing, elastic gives 24.8
  // and springs back, unrestricted gives all 60 and stays. With inertia off, only the spring moves
  // the list after release.
  const std::tuple<ScrollRectMovement, float, float> cases[] = {{ScrollRectMovement::Clamped, 0, 0},
                                                                {ScrollRectMovement::Elastic, -24.8f, 0},
                                                                {ScrollRectMovement::Unrestricted, -60, -60}};
  for (const auto& [movement, pulled, atRest] : cases) {
    list->movementType = movement;
    Press({50, 10});
    Move({50, 30});
    Move({50, 90});
    EXPECT_NEAR(Scrolled(list), pulled, 0.1f);
    Release();
    Advance(1);
    EXPECT_NEAR(Scrolled(list), atRest, 0.01f);
  }
}

TEST_F(CanvasTouches, MoveASliderWhoseFillFollows) {
  const auto slider = InstantiateJson(R"({"components": [
      {"type": "RectTransform", "sizeDelta": [100, 20]}, {"type": "Image"},
      {"type": "Slider", "value": 15, "minValue": 10, "maxValue": 30, "fillRect": "#Fill"}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchor": "Stretch"}, {"type": "Image", "color": "#ff0000"}]}]})",
                                      canvas->transform())
                          ->GetComponent<Slider>();
  // 15 lies a quarter of the way from 10 to 30, so the fill is 25 of 100 wide.
  EXPECT_EQ(Drawn(kRed), (Rect{50, 40, 25, 20}));
  std::vector<float> values;
  slider->onValueChanged.Add([&](float value) { values.push_back(value); });
  Drag({100, 50}, {199, 0}, 1);
  slider->SetValue(99);
  slider->SetInteractable(false);
  Tap({60, 50});
  // The press in the middle gives 20 and the move past the end 30. 99 is cut to 30, which is no
  // change and so not reported.
  EXPECT_THAT(values, testing::ElementsAre(20, 30));
  EXPECT_EQ(Drawn(kRed).width, 100);
}

TEST_F(CanvasTouches, BeginAndEndTheEditingOfAField) {
  const auto field = Attach<InputField>(Box({0, 0, 100, 40}, kBlue));
  field->textComponent = Add<Text>({0, 0, 100, 40}, field);
  field->placeholder = Box({0, 0, 5, 5}, kRed, field);
  field->characterLimit = 6;
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](std::string text) { ended.push_back(text); });
  test::Type("ignored");
  Tap({50, 20});
  EXPECT_TRUE(Input::textEntry());
  EXPECT_THAT(Drawn(kWhite), NearRect({50, 6, 2, 28}));
  EXPECT_GT(CountPixels(kRed), 0);

  test::Type("\b一二x\b三四五六七");
  // The first backspace finds nothing to erase and the second takes the x. The seventh character
  // exceeds the limit of 6, which counts characters, not bytes. The component shows only the end
  // that fits, while the field keeps the whole text.
  EXPECT_EQ(field->text(), "一二三四五六");
  EXPECT_EQ(field->textComponent->text(), "三四五六");
  EXPECT_EQ(CountPixels(kRed), 0);
  test::Type("\b\nlate");
  EXPECT_FALSE(Input::textEntry());
  Tap({50, 20});
  test::Type("\b");
  Tap({150, 80});
  // A line break and a tap elsewhere both end the editing; what is typed after the break is
  // dropped.
  EXPECT_THAT(ended, testing::ElementsAre("一二三四五", "一二三四"));

  Tap({50, 20});
  // Destroyed while being edited, the field must still give up text entry.
  Destroy(field->gameObject());
  Step();
  EXPECT_FALSE(Input::textEntry());
}

}  // namespace
}  // namespace engine
