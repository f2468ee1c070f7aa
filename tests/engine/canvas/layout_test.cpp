/*
 * Checks where rectangles end up, from single anchors to a full screen that is drawn and tapped.
 * The tests of anchors, parents and scaling read world corners with no frame in between, since a
 * change must take effect at once. The column and the full screen step a frame first and are
 * judged by their pixels.
 */
#include "canvas_fixture.h"
#include "engine/canvas/button.h"
#include "engine/canvas/column_layout.h"
#include "engine/canvas/text.h"

namespace engine {
namespace {

using namespace test;
using CanvasLayout = CanvasTest;

Rect WorldArea(const Ref<GameObject>& object) {
  const auto corners = RectTransform::Of(object)->GetWorldCorners();
  // Opposite corners, which are enough for a rectangle that is not rotated.
  return Rect::FromCorners(corners[0], corners[2]);
}

TEST_F(CanvasLayout, FollowsAnchorsPivotsAndOffsets) {
  // The size delta adds to the span of the anchors: 200 - 20 leaves 180, starting at 10. At the
  // top right with pivot (1, 1), x = 200 - 5 - 20 = 175.
  const std::pair<const char*, Rect> cases[] = {
      {R"("sizeDelta": [20, 10])", {90, 45, 20, 10}},
      {R"("anchor": "Stretch")", {0, 0, 200, 100}},
      {R"("sizeDelta": [-20, -10], "anchor": "Stretch")", {10, 5, 180, 90}},
      {R"("anchor": "TopRight", "pivot": [1, 1], "anchoredPosition": [-5, 0], "sizeDelta": [20, 10])",
       {175, 90, 20, 10}},
      {R"("anchor": "StretchBottom", "pivot": [0, 0])", {0, 0, 200, 100}},
      {R"("anchorMin": [0.5, 0], "anchorMax": [1, 1], "offsetMin": [1, 2], "offsetMax": [-3, -4])",
       {101, 2, 96, 94}},
  };
  for (const auto& [fields, area] : cases) {
    const auto object = InstantiateJson(
        fmt::format(R"({{"components": [{{"type": "RectTransform", {}}}]}})", fields), canvas->transform());
    EXPECT_EQ(WorldArea(object), area) << fields;
    EXPECT_EQ(WorldArea(Instantiate(object, canvas->transform())), area) << fields;
  }
}

TEST_F(CanvasLayout, ReachesDescendantsAtOnceAndAgreesWithPositions) {
  const auto parent = Add({0, 0, 100, 100})->rectTransform();
  const auto child = Add({10, 10, 20, 20}, parent)->rectTransform();
  parent->SetSizeDelta({50, 50});
  // The parent shrinks about its centre (50, 50) to 25..75, so the child's centre moves to 25 + 20
  // = 45.
  EXPECT_EQ(WorldArea(child->gameObject()), (Rect{35, 35, 20, 20}));
  child->SetPosition({75, 25, 0});
  EXPECT_EQ(child->anchoredPosition(), Vector2(50, 0));
  child->SetParent(canvas->transform());
  // A new parent keeps the world position by default. With `false` the anchored (75, 25) is kept
  // instead, which puts x at 25 + 75 = 100.
  EXPECT_EQ(child->anchoredPosition(), Vector2(75, 25));
  child->SetParent(parent, false);
  EXPECT_EQ(child->position(), Vector3(100, 50, 0));
}

TEST_F(CanvasLayout, TakesThePlaceOfAPlainTransform) {
  const Ref<Transform> plain = GameObject::Create("Plain", canvas->transform())->transform();
  plain->SetLocalPosition({7, 8, 0});
  Attach<Image>(plain);
  // The image brings a RectTransform, and the reference to the plain one must still reach it.
  EXPECT_EQ(plain.As<RectTransform>()->anchoredPosition(), Vector2(7, 8));
}

TEST_F(CanvasLayout, ScalesToTheScreenAsItsScalerSays) {
  const auto scaler = Attach<CanvasScaler>(canvas);
  scaler->SetReferenceResolution({100, 100});
  // Width asks for scale 2 and height for 1; Expand takes the smaller, Shrink the larger. Their
  // match values would give the opposite sizes, so they must be ignored.
  const std::tuple<ScreenMatchMode, float, Vector2> cases[] = {
      {ScreenMatchMode::MatchWidthOrHeight, 0, {100, 50}},
      {ScreenMatchMode::MatchWidthOrHeight, 1, {200, 100}},
      {ScreenMatchMode::Expand, 0, {200, 100}},
      {ScreenMatchMode::Shrink, 1, {100, 50}}};
  for (const auto& [mode, match, size] : cases) {
    scaler->SetScreenMatchMode(mode);
    scaler->SetMatchWidthOrHeight(match);
    EXPECT_THAT(canvas->rectTransform()->rect().size(), Near(size));
    EXPECT_THAT(WorldArea(canvas->gameObject()), NearRect({0, 0, 200, 100}, 0.01f));
  }
}

TEST_F(CanvasLayout, StacksAColumnByItsTexts) {
  const auto column = Add<ColumnLayout>({0, 0, 40, 100});
  // The anchored position stays at y = 50, so the column now hangs down from there.
  column->rectTransform()->SetPivot({0.5f, 1});
  column->spacing = 5;
  const auto label = Add<Text>({}, column);
  label->SetFontSize(10);
  label->SetText("一二三四五");
  Add({0, 0, 9, 9}, column)->gameObject()->SetActive(false);
  Box({0, 0, 5, 10}, kRed, column);
  // Five characters of size 10 need two lines in a width of 40, 24 high in all. With the gap of 5
  // and the box of 10 that makes 39, from y 11 to 50; the inactive child adds neither height nor
  // gap.
  EXPECT_EQ(Drawn(kRed), (Rect{0, 11, 40, 10}));
  EXPECT_NEAR(column->rectTransform()->rect().height, 39, 1e-3f);
}

constexpr const char* kScreen = R"({
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
  "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "anchor": "Stretch"}, {"type": "Image", "color": "#0000ff"}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "anchor": "TopRight", "anchoredPosition": [-200, -100], "sizeDelta": [300, 120]},
      {"type": "Image", "color": "#ff0000"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchor": "Stretch", "sizeDelta": [-40, -20]},
       {"type": "Text", "fontSize": 60, "overflow": "Shrink"}]}]}]})";

class CanvasOnScreen : public EngineTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CanvasOnScreen, DrawsAndIsTouchedInTheSamePlaceInEveryModeAndLanguage) {
  const auto screen = InstantiateJson(kScreen);
  const auto [width, height] = GetParam();
  SetScreenSize(width, height);
  const float scale = height / 768.f;
  // The button's centre is 200 from the right and 100 from the top, so its far edges are at 200 +
  // 150 and 100 + 60.
  const Rect button{width - 350 * scale, height - 160 * scale, 300 * scale, 120 * scale};
  int clicks = 0;
  screen->GetComponentInChildren<Button>()->onClick.Add([&] { ++clicks; });

  const auto camera = SpawnPixelCamera();
  // Perspective and tilted, so the canvas must turn with its camera to fill the screen.
  camera->SetOrthographic(false);
  camera->transform()->SetEulerAngles({10, 20, 30});
  screen->GetComponent<Canvas>()->SetWorldCamera(camera);
  for (const auto& [mode, words] : {std::pair(RenderMode::ScreenSpaceOverlay, "WATCH AND WIN"),
                                    std::pair(RenderMode::ScreenSpaceCamera, "观看视频")}) {
    screen->GetComponent<Canvas>()->SetRenderMode(mode);
    screen->GetComponentInChildren<Text>()->SetText(words);
    Step();
    EXPECT_EQ(AreaOfColor(kBlue), (Rect{0, 0, float(width), float(height)}));
    EXPECT_THAT(AreaOfColor(kRed), NearRect(button));
    const Rect ink = AreaOfColor(kWhite);
    EXPECT_THAT(ink.center(), Near(button.center(), 4 * scale));
    EXPECT_THAT(ink.width / scale, testing::AllOf(testing::Gt(180), testing::Lt(260)));

    clicks = 0;
    // Two points just inside opposite corners and two just outside, hence 2 clicks.
    for (Vector2 point : {button.min() + 2.f, button.max() - 2.f, button.min() - 2.f, button.max() + 2.f})
      Tap(point);
    EXPECT_EQ(clicks, 2);
  }
}

// On the upright last size, scale 1363 / 768 = 1.77 leaves the canvas about 433 units wide, still
// room for the button's 350.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasOnScreen,
                         testing::Values(std::pair(1363, 768), std::pair(1024, 768), std::pair(2340, 1080),
                                         std::pair(768, 1363)));

}  // namespace
}  // namespace engine
