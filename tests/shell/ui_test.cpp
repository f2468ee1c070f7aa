/*
 * Checks the UI components from the outside: they are placed on a small black screen, touched
 * through simulated presses and drags, and judged by the pixels drawn, the callbacks raised and
 * the log. The base fixture supplies the canvas, a grid reader for colours and a touch probe. The
 * web image tests add a local server, and because its answers arrive in real time, they wait for a
 * condition before they advance the simulated clock.
 */
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/render/sprite_renderer.h"
#include "shell/ui/advanced_image.h"
#include "shell/ui/event_trigger_listener.h"
#include "shell/ui/floating_image.h"
#include "shell/ui/focus_input_fields.h"
#include "shell/ui/safe_area_fitter.h"
#include "shell/ui/sort_layer_helper_script.h"
#include "shell/ui/web_image.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen {
namespace {

using namespace engine;
using namespace test;
using testing::ElementsAre;

/// A black screen of 200 by 200 with an overlay canvas.
class Ui : public AppTest {
 protected:
  static constexpr Vector2 kCentre = {100, 100};

  Ui() {
    SetScreenSize(200, 200);
    SpawnPixelCamera();
    canvas = Spawn<Canvas>();
  }

  /// 100 by 100, from (50, 50) to (150, 150).
  template <class T>
  Ref<T> Add() {
    return Spawn<T>(canvas->transform());
  }

  /// Runs a frame and names the colours of a grid over the middle 100 by 100 pixels, the top row first.
  std::string Look(int cells) {
    const std::pair<Color, char> names[] = {
        {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}, {kWhite, 'w'}, {kBlack, '.'}};
    Step();
    std::string seen;
    // Rows are counted from the bottom of the screen, so going down from the last one puts the top
    // row first.
    for (int row = cells - 1; row >= 0; --row) {
      for (int column = 0; column < cells; ++column) {
        // Samples the middle of each cell: with 4 cells the first column is read at x = 50 + 0.5 *
        // 25 = 62.5, well away from the edges between colours.
        const Color pixel = PixelAt(50.f + (Vector2(column, row) + 0.5f) * (100.f / cells));
        // Stays in the text when no colour matches, so a blended or unexpected pixel fails the
        // comparison.
        seen += '?';
        for (const auto& [color, name] : names) {
          if (Near(color).Matches(pixel)) seen.back() = name;
        }
      }
      if (row > 0) seen += ' ';
    }
    return seen;
  }

  bool IsTouchedAt(Vector2 point) { return static_cast<bool>(EventSystem::Raycast(point)); }

  Ref<Canvas> canvas;
};

TEST_F(Ui, TheListenerRaisesAnEventForEachCallback) {
  const auto object = Add<Image>()->gameObject();
  const auto listener = EventTriggerListener::Get(object);
  std::string heard;
  // The returned callback takes any arguments, so one helper fits every event's signature.
  const auto note = [&](const char* word) { return [&heard, word](auto&&...) { heard += word; }; };
  listener->SetCommonClick(note("dropped "), note("dropped "));
  // Replaces the pair set above; if callbacks piled up, "dropped" would be heard as well.
  listener->SetCommonClick(note("down "), note("up "));
  listener->OnOrrinClick = note("plain ");
  listener->OnClick = note("click ");
  Tap(kCentre);
  // Empties the record at the same time, so the drag below starts with a clean one.
  EXPECT_EQ(std::exchange(heard, ""), "down up click plain ");

  // Null takes the press and release callbacks away, which is why neither word appears in the
  // drag's record.
  listener->SetCommonClick(nullptr, nullptr);
  listener->OnEnter = note("enter ");
  listener->OnExit = note("exit ");
  listener->OnInitializePotentialDragging = note("maybe ");
  listener->OnBeginDragging = note("begin ");
  listener->OnDragging = note("drag ");
  listener->OnEndDragging = note("end ");
  // The image ends at x = 150, so the single move to 190 leaves it, and the exit is reported
  // before the drag begins.
  Drag(kCentre, {190, 100}, 1);
  EXPECT_EQ(heard, "enter maybe exit begin drag end ");

  EXPECT_EQ(EventTriggerListener::Get(object), listener);
  EventTriggerListener::Remove(object);
  // Asked for in the same frame as the removal, this must be a new listener and not the one about
  // to disappear.
  const auto successor = EventTriggerListener::Get(object);
  Step();
  EXPECT_TRUE(successor && !listener);
}

TEST_F(Ui, APressScaleButtonClicksWhenItHasSprungBack) {
  for (bool doScale : {true, false}) {
    const auto button = Add<Image>()->gameObject();
    int clicks = 0;
    Extensions::OnUpClick(
        button, [&](Ref<GameObject> clicked, auto&) { clicks += clicked == button; }, doScale);
    Press(kCentre);
    // Leaves time for the button to shrink to 0.8 of its size before it is released.
    Advance(0.2);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, doScale ? 0.8f : 1);
    Release();
    // The click waits for the spring back: none after 0.15 s, one after 0.25 s. The wait is the
    // same without scaling.
    Advance(0.15);
    EXPECT_EQ(clicks, 0);
    Advance(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1);
  }
}

TEST_F(Ui, AFieldLosesItsHintWhenItIsSelected) {
  const auto object = Add<Image>()->gameObject();
  const auto field = object->AddComponent<InputField>();
  object->AddComponent<FocusInputFields>();
  field->SetText("Tap here");
  Tap(kCentre);
  // Had the hint not been cleared by the selection, the text would be longer than the two typed
  // letters.
  test::Type("AB");
  EXPECT_EQ(field->text(), "AB");
}

TEST_F(Ui, AFloatingImageClingsToTheNearestEdge) {
  const auto image = Add<FloatingImage>();
  std::string edge;
  image->OnAdhereLeft = [&](auto) { edge = "left"; };
  image->OnAdhereRight = [&](auto) { edge = "right"; };
  image->OnAdhereUp = [&](auto) { edge = "up"; };
  image->OnAdhereDown = [&](auto) { edge = "down"; };
  // Each case holds the drop position, the snapped position and the edge, measured from the centre
  // of the screen. The nearest edge wins: (5, 6) is 94 from the top and 95 from the right, so it
  // goes up. At (40, 40) top and right are equally near, and right is taken. The image's centre
  // ends on the edge itself.
  const std::tuple<Vector2, Vector2, std::string> cases[] = {{{10, -60}, {10, -100}, "down"},
                                                             {{-30, 20}, {-100, 20}, "left"},
                                                             {{5, 6}, {5, 100}, "up"},
                                                             {{40, 40}, {100, 40}, "right"}};
  for (const auto& [dropped, snapped, expected] : cases) {
    image->rectTransform()->SetAnchoredPosition({});
    // Pressing 20 to the left and moving to the centre first gets the drag going; the image must
    // still end at the dropped offset, without those 20 added.
    Press(kCentre - Vector2(20, 0));
    Move(kCentre);
    Move(kCentre + dropped);
    Release();
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), dropped);
    // The image stays where it was dropped until the next frame, which moves it to the edge.
    Step();
    EXPECT_EQ(image->rectTransform()->anchoredPosition(), snapped);
    EXPECT_EQ(edge, expected);
  }
}

TEST_F(Ui, TheSafeAreaKeepsClearOfTheEndsOfALongScreen) {
  const auto panel = Add<Image>()->rectTransform();
  const auto fitter = panel->gameObject()->AddComponent<SafeAreaFitter>();
  const auto fit = [&](Vector2 screen) {
    SetScreenSize(screen.x, screen.y);
    Step(2);
    // The fitter expresses the area as anchors, fractions of the screen, so multiplying by the
    // screen size gives pixels again.
    return Rect::FromCorners(panel->anchorMin() * screen, panel->anchorMax() * screen);
  };
  EXPECT_THAT(fit({2340, 1080}), NearRect({100, 0, 2140, 1080}));
  EXPECT_EQ(
      log.Count("New safe area applied to Image: x=100, y=0, w=2140, h=1080 on full extents w=2340, h=1080"),
      1);
  // The margin of 100 at each end follows the long side, here the vertical one. The 1920 by 1080
  // screen below is not long enough to get any.
  EXPECT_THAT(fit({1080, 2340}), NearRect({0, 100, 1080, 2140}));
  EXPECT_THAT(fit({1920, 1080}), NearRect({0, 0, 1920, 1080}));
  // With the horizontal direction switched off the panel takes the full width again, although this
  // screen had margins before.
  fitter->ConformX = false;
  EXPECT_THAT(fit({2340, 1080}), NearRect({0, 0, 2340, 1080}));
  fitter->Sim = SafeAreaFitter::SimDevice::iPhoneX;
  // The simulated device has uneven margins: 102 at the bottom and 2436 - 102 - 2202 = 132 at the
  // top.
  EXPECT_THAT(fit({1125, 2436}), NearRect({0, 102, 1125, 2202}));

  // Spawned without a canvas parent it has no RectTransform, so it logs the problem and removes
  // itself.
  const auto misplaced = Spawn<SafeAreaFitter>();
  Step();
  EXPECT_FALSE(misplaced);
  EXPECT_TRUE(log.Has("Cannot apply safe area - no RectTransform found on SafeAreaFitter"));
}

TEST_F(Ui, TheSortHelperReachesTheRenderersThatItHasCollected) {
  const auto root = InstantiateJson(R"({"name": "Root", "components": [{"type": "SpriteRenderer"},
      {"type": "SortLayerHelperScript", "autoSet": true, "layerValue": 4}]})");
  const auto helper = root->GetComponent<SortLayerHelperScript>();
  EXPECT_EQ(root->GetComponent<Renderer>()->sortingOrder(), 4);
  // Added before the first frame, so it is still among the renderers the helper collects.
  const auto early = Spawn<SpriteRenderer>(root->transform());
  Step();
  EXPECT_EQ(early->sortingOrder(), 4);
  // Leaves a destroyed renderer in the helper's collection, which the next setter has to pass
  // over.
  DestroyImmediate(early);
  const auto late = Spawn<SpriteRenderer>(root->transform());
  helper->SetLayerValue(7);
  EXPECT_EQ(late->sortingOrder(), 0);
  // Setting the name collects the renderers anew and applies the order too, so the late one now
  // gets the 7 it missed.
  helper->SetLayerName("Default");
  EXPECT_EQ(late->sortingOrder(), 7);
}

TEST_F(Ui, AnAdvancedImageMirrorsFramesAndHides) {
  const auto image = Add<AdvancedImage>();
  EXPECT_EQ(Look(1), "w");
  image->SetSprite(New<Sprite>(QuarteredTexture(40)));
  EXPECT_EQ(Look(4), "bbww bbww rrgg rrgg");
  // The whole picture is squeezed into the left half and its reflection fills the right half, so
  // each row reads the same both ways.
  image->SetHorizontalMirror(true);
  EXPECT_EQ(Look(4), "bwwb bwwb rggr rggr");
  image->SetVerticalMirror(true);
  EXPECT_EQ(Look(4), "bwwb rggr rggr bwwb");
  image->SetHorizontalMirror(false);
  EXPECT_EQ(Look(4), "bbww rrgg rrgg bbww");

  image->SetFillCenter(false);
  EXPECT_EQ(Look(2), ".. ..");
  // The values are shares of the size for left, bottom, right and top. A quarter is one cell of
  // the grid, and the 0 leaves the right side open. The strips show the picture unmirrored,
  // although the vertical mirror is still on.
  image->SetFillBorders({0.25f, 0.25f, 0, 0.25f});
  EXPECT_EQ(Look(4), "bbww b... r... rrgg");

  image->SetEnabledPopulateMesh(false);
  EXPECT_EQ(Look(2), ".. ..");
  // Without a mesh nothing is drawn, yet the image still takes touches.
  EXPECT_TRUE(IsTouchedAt(kCentre));
  image->SetEnabledPopulateMesh(true);
  image->SetVisible(false);
  EXPECT_EQ(Look(2), ".. ..");
}

TEST_F(Ui, ASlicedImageMirrorsItsLeftAndTopBorders) {
  const auto image = Add<AdvancedImage>();
  // The left and top borders of 25 are exactly half of the 50 pixel texture and one grid cell on
  // screen, so the blue corner fills one cell and the other colours stretch.
  image->SetSprite(
      New<Sprite>(QuarteredTexture(50), std::nullopt, Vector2(0.5f), 100, Vector4(25, 5, 5, 25)));
  image->SetType(ImageType::Sliced);
  EXPECT_EQ(Look(4), "bwww rggg rggg rggg");
  image->SetHorizontalMirror(true);
  image->SetVerticalMirror(true);
  // The left border is repeated on the right and the top one at the bottom, in place of the
  // sprite's own borders of 5.
  EXPECT_EQ(Look(4), "bwwb rggr rggr bwwb");
  image->SetFillCenter(false);
  EXPECT_EQ(Look(4), "bwwb r..r r..r bwwb");
}

TEST_F(Ui, AnAdvancedImageIsDrawnAndTouchedInOtherShapes) {
  const auto image = Add<AdvancedImage>();
  const auto sprite = New<Sprite>(QuarteredTexture(40), std::nullopt, Vector2(0.1f, 0.9f));
  // A right triangle in texture pixels. Drawn at 100 / 40 = 2.5 times the size, its legs are 90
  // long, so the grid's bottom row has three cells filled and its top row none.
  sprite->OverrideGeometry({{0, 0}, {0, 36}, {36, 0}}, {0, 1, 2});
  image->SetSprite(sprite);
  image->SetIsUseSpriteMesh(true);
  EXPECT_EQ(Look(4), ".... b... rr.. rrg.");
  // This corner lies outside the triangle but inside the rectangle, which is what counts for
  // touches so far.
  EXPECT_TRUE(IsTouchedAt({140, 140}));
  EXPECT_FALSE(IsTouchedAt({190, 100}));

  // Widens the touch area about the centre to x from 0 to 200, while y stays between 50 and 150.
  image->hitScale = {2, 1};
  EXPECT_TRUE(IsTouchedAt({190, 100}));
  EXPECT_FALSE(IsTouchedAt({100, 190}));

  const auto circle = image->gameObject()->AddComponent<CircleCollider2D>();
  circle->SetRadius(20);
  image->hitArea = circle;
  // The scale applies to the circle too: 35 to the side is within 20 * 2, but 25 upwards is beyond
  // 20.
  EXPECT_TRUE(IsTouchedAt({135, 100}));
  EXPECT_FALSE(IsTouchedAt({100, 125}));

  image->useSpriteHitArea = true;
  EXPECT_TRUE(IsTouchedAt({10, 60}));
  // Inside the circle but outside the widened triangle, so the sprite's shape has taken over from
  // the collider.
  EXPECT_FALSE(IsTouchedAt({105, 100}));
}

TEST_F(Ui, AnExtendedImageIsSmallerThanItsRectangle) {
  const auto image = Add<ExtendImage>();
  image->SetSprite(PlainSprite(kRed));
  // The extension is taken off the size and the rest centred: 100 - 20 = 80 wide and 100 - 40 = 60
  // high. One larger than the side, 120, leaves the full rectangle.
  for (const auto& [extend, drawn] :
       {std::pair{Vector2(20, 40), Rect{60, 70, 80, 60}}, {{120, 0}, {50, 50, 100, 100}}}) {
    image->SetExtend(extend);
    Step();
    EXPECT_THAT(AreaOfColor(kRed), NearRect(drawn));
  }

  const auto raw = Add<ExtendRawImage>();
  raw->SetTexture(PlainTexture(kBlue, 30, 10));
  raw->SetExtend({20, 40});
  raw->SetNativeSize();
  Step();
  // The native size adds the extension to the texture, 30 + 20 by 10 + 40, so the picture itself
  // is drawn at its own 30 by 10.
  EXPECT_EQ(raw->rectTransform()->rect().size(), Vector2(50, 50));
  EXPECT_THAT(AreaOfColor(kBlue), NearRect({85, 95, 30, 10}));
}

TEST_F(Ui, RoundCornersAreLimitedToHalfTheShorterSide) {
  const auto image = Add<RoundCornerRawImage>();
  image->SetTexture(QuarteredTexture(40));
  image->SetRadius(50);
  // A radius of 50 makes a circle of the square. The corner samples lie about 53 from the centre
  // and stay black.
  EXPECT_EQ(Look(4), ".bw. bbww rrgg .rg.");

  image->SetTexture(nullptr);
  image->SetColor(kGreen);
  image->rectTransform()->SetSize({40, 200});
  Step();
  // The radius is cut to 20, half the width, leaving a 40 by 160 middle and two half circles.
  EXPECT_NEAR(CountPixels(kGreen), 40 * 160 + kPi * 20 * 20, 15);
  image->SetTriangleNum(-3);
  Step();
  // A count below one is treated as one triangle per corner: four of 20 * 20 / 2 make 2 * 20 * 20
  // pixels.
  EXPECT_NEAR(CountPixels(kGreen), 40 * 160 + 2 * 20 * 20, 45);
}

class WebPicture : public Ui {
 protected:
  // The default side of 64 is accepted as a picture; one of 63 is taken for a placeholder.
  static std::string Png(Color color, int side = 64) {
    return PlainTexture(color, side, side)->EncodeToPNG();
  }

  void Fetch(const std::string& path) {
    const auto before = image->texture();
    image->url = server.Url(path);
    // Waits for a different texture, so the address must lead to one that is not shown already.
    StepUntilReal([&] { return image->texture() != before; });
  }

  void BeginFetch(const std::string& path) {
    image->url = server.Url(path);
    // Returns once the server has seen the request, which also works while the answer is stalled.
    StepUntilReal([&] { return !server.Requests(path).empty(); });
  }

  static void AwaitRequests() {
    StepUntilReal([] { return CountLiveObjects(ClassOf<WebRequest>()) == 0; });
  }

  TestServer server;
  const Ref<WebImage> image = Add<WebImage>();
};

TEST_F(WebPicture, EachNewAddressIsFetchedOnceAndHandedToTheCache) {
  std::vector<std::string> cached;
  image->cacheImageAction = [&](auto, std::string url, bool) { cached.push_back(url); };
  // Null sends the image to the network; a texture is shown without any request.
  image->fetchImageAction = [](std::string url) {
    return url.ends_with("known") ? PlainTexture(kGreen) : nullptr;
  };
  // The first request fails and the retry gets the picture.
  server.Serve("a", Png(kRed)).FailWith(500);
  server.Serve("b", Png(kBlue));
  for (const auto& [path, look] : {std::pair{"a", "r"}, {"b", "b"}, {"known", "g"}}) {
    Fetch(path);
    Advance(2);
    EXPECT_EQ(Look(1), look);
  }
  EXPECT_THAT(cached, ElementsAre(server.Url("a"), server.Url("b")));
  EXPECT_EQ(log.Count("failed to fetch: " + server.Url("a")), 1);
  // Two fetches for "a" and one for "b"; "known" causes none.
  EXPECT_EQ(log.Count("Fetching: "), 3);
}

TEST_F(WebPicture, IsDrawnRoundedAndSmallerThanItsRectangle) {
  image->fetchImageAction = [](std::string) { return PlainTexture(kGreen); };
  image->SetExtend({20, 40});
  image->SetRadius(10);
  image->url = "known";
  Advance(0.1);
  EXPECT_THAT(AreaOfColor(kGreen), NearRect({60, 70, 80, 60}));
  // The radius shrinks with the drawing, to 10 * 0.8 = 8 across and 10 * 0.6 = 6 up, so the
  // corners are quarter ellipses.
  EXPECT_NEAR(CountPixels(kGreen), 80 * 60 - (4 - kPi) * 8 * 6, 15) << "corners of 10 shrunk with the rest";
}

TEST_F(WebPicture, APlaceholderOrAPictureOfTooManyPixelsIsTriedThreeTimesAndNothingWhileOffline) {
  server.Serve("tiny", Png(kRed, 63));
  server.Serve("huge", engine::EncodePng(engine::Picture(2049, 2048)));
  Network::SetReachable(false);
  image->url = server.Url("offline");
  Advance(0.1);
  Network::SetReachable(true);
  for (const char* path : {"tiny", "huge"}) {
    SCOPED_TRACE(path);
    image->url = server.Url(path);
    StepUntilReal([&] { return log.Count("Fetching: " + server.Url(path)) == 3; });
    AwaitRequests();
    // Gives a fourth attempt time to show up before the count is checked again.
    Advance(5);
    EXPECT_EQ(log.Count("Fetching: " + server.Url(path)), 3);
    EXPECT_FALSE(image->texture());
  }
  // Three attempts for each of the two pictures; the address set while offline adds none.
  EXPECT_EQ(log.Count("Fetching: "), 6);
  EXPECT_EQ(
      log.Count("Cannot load an image from " + server.Url("huge") + ": the picture has 2049 x 2048 pixels"),
      3);
}

TEST_F(WebPicture, ALateAnswerForAnOldAddressIsNotShown) {
  server.Serve("old", Png(kRed)).Stall();
  server.Serve("new", Png(kBlue));
  BeginFetch("old");
  Fetch("new");
  server.Release();
  // The old request must be over before looking, or the test would pass merely because its answer
  // had not come yet.
  AwaitRequests();
  Advance(2);
  EXPECT_EQ(Look(1), "b");
}

TEST_F(WebPicture, AFetchThatWasCutShortByHidingIsTakenUpAgain) {
  server.Serve("a", Png(kRed)).Stall();
  BeginFetch("a");
  image->gameObject()->SetActive(false);
  // Showing the image again has to start a new fetch although its address has not changed.
  image->gameObject()->SetActive(true);
  server.Release();
  Fetch("a");
  EXPECT_EQ(Look(1), "r");
}

}  // namespace
}  // namespace playpen
