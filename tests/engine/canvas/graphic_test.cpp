/*
 * Draws images, sprites, masks and groups, and compares the pixels with areas worked out by hand.
 * A test changes a component, lets a frame pass with `Step` or `Drawn`, then reads colours back.
 * Where touch matters it also asks `EventSystem::Raycast`, since what is seen on top should be
 * what is touched. Areas are found by colour, so graphics that must be told apart get different
 * ones.
 */
#include "canvas_fixture.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rounded_corners.h"
#include "engine/canvas/text.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

using namespace test;
using CanvasGraphics = CanvasTest;

/// Draws its left half only, and is touched anywhere on the left of the screen.
class Half : public Image {
 public:
  // Counts the calls of OnPopulateMesh, which tells a rebuilt mesh from one that is only drawn
  // again.
  int rebuilds = 0;

 private:
  // Ignores the graphic's own area, so a hit outside it shows that this override decides.
  bool HitTest(Vector2 screenPoint, const Ref<Camera>&) const override { return screenPoint.x < 100; }
  void OnPopulateMesh(Geometry& mesh) override {
    ++rebuilds;
    mesh.AddQuad({area().x, area().y, area().width / 2, area().height}, kWholeTexture, ToColor32(color()));
  }
};

TEST_F(CanvasGraphics, ShowSpritesSimpleFittedAndSliced) {
  const auto texture = QuarteredTexture(20);
  const auto image = Add({20, 20, 120, 60});
  image->SetSprite(New<Sprite>(texture, std::nullopt, Vector2(), 100, Vector4(10, 10, 5, 5)));
  EXPECT_EQ(Drawn(kRed), (Rect{20, 20, 60, 30}));
  image->SetPreserveAspect(true);
  // The square sprite fits as 60 x 60 around the centre (80, 50), so its red quarter is 30 wide
  // from x = 50.
  EXPECT_EQ(Drawn(kRed), (Rect{50, 20, 30, 30}));
  image->SetType(ImageType::Sliced);
  EXPECT_EQ(Drawn(kRed), (Rect{20, 20, 10, 10}));
  image->SetFillCenter(false);
  // Only the frame is left. Its white parts, 5 wide on the right and 5 high at the top, together
  // span x 30 to 140 and y 30 to 80.
  EXPECT_EQ(Drawn(kWhite), (Rect{30, 30, 110, 50}));
  EXPECT_EQ(PixelAt({80, 50}), kBlack);
  image->SetNativeSize();
  EXPECT_EQ(Drawn(kRed), (Rect{70, 40, 10, 10}));
}

TEST_F(CanvasGraphics, ShowPartOfARawTexture) {
  const auto image = Add<RawImage>({0, 0, 40, 40});
  image->SetTexture(QuarteredTexture(20));
  image->SetUvRect({0.5f, 0, 0.5f, 0.5f});
  EXPECT_EQ(Drawn(kGreen), (Rect{0, 0, 40, 40}));
  image->SetNativeSize();
  // Half of a 20 pixel texture each way is 10 x 10, laid around the centre (20, 20).
  EXPECT_EQ(Drawn(kGreen), (Rect{15, 15, 10, 10}));
}

TEST_F(CanvasGraphics, AreRebuiltOnlyForTheirOwnChanges) {
  const auto half = Add<Half>({100, 0, 40, 40});
  const auto other = Add<Half>({0, 0, 10, 10});
  half->SetColor(kRed);
  EXPECT_EQ(Drawn(kRed), (Rect{100, 0, 20, 40}));
  EXPECT_EQ(Graphics::drawCalls(), 1);
  half->transform()->Translate({10, 0, 0});
  half->SetColor(kRed);
  EXPECT_EQ(Drawn(kRed), (Rect{110, 0, 20, 40}));
  // Neither moving nor setting the colour it already has rebuilds the mesh; a new size does.
  EXPECT_EQ(half->rebuilds, 1);
  half->rectTransform()->SetSizeDelta({20, 20});
  Step();
  EXPECT_EQ(half->rebuilds, 2);
  EXPECT_EQ(other->rebuilds, 1);
  EXPECT_EQ(EventSystem::Raycast({90, 90}), other);
  // (125, 20) lies in the area of `half`, but its HitTest takes only x below 100.
  EXPECT_FALSE(EventSystem::Raycast({125, 20}));
}

TEST_F(CanvasGraphics, AreTouchedInTheOrderInWhichTheyAreDrawn) {
  const auto red = Box({0, 0, 200, 100}, kRed);
  const auto green = Box({0, 0, 200, 100}, kGreen);
  const auto expectOnTop = [&](const Ref<Image>& image) {
    Step();
    EXPECT_EQ(PixelAt({100, 50}), image->color());
    EXPECT_EQ(EventSystem::Raycast({100, 50}), image);
  };
  expectOnTop(green);
  red->transform()->SetAsLastSibling();
  expectOnTop(red);

  const auto inner = Attach<Canvas>(green);
  // The order counts for nothing until sorting is overridden. A sorting layer outranks it: once
  // `canvas` is in "UI", order 1 in the layer below falls behind.
  inner->SetSortingOrder(1);
  expectOnTop(red);
  inner->SetOverrideSorting(true);
  expectOnTop(green);
  canvas->SetSortingLayerName("UI");
  expectOnTop(red);

  const auto second = Spawn<Canvas>();
  const auto blue = Box({0, 0, 200, 100}, kBlue, second);
  second->SetSortingLayerName("UI");
  expectOnTop(blue);
  second->SetRenderMode(RenderMode::ScreenSpaceCamera);
  second->SetWorldCamera(SpawnPixelCamera());
  // An overlay canvas lies above one drawn by a camera, even in the same sorting layer.
  expectOnTop(red);
  canvas->SetEnabled(false);
  expectOnTop(blue);
}

TEST_F(CanvasGraphics, SortAmongTheSpritesOfTheirCamera) {
  const auto camera = SpawnPixelCamera();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  Box({0, 0, 200, 100}, kRed);
  const auto sprite = Spawn<SpriteRenderer>();
  sprite->SetSprite(PlainSprite(kGreen, 20, 20));
  EXPECT_TRUE(Drawn(kGreen).isEmpty());
  sprite->SetSortingOrder(1);
  EXPECT_EQ(Drawn(kGreen), (Rect{90, 40, 20, 20}));

  canvas->gameObject()->SetLayer(5);
  // Mask 1 holds only layer 0, so a canvas on layer 5 is neither drawn nor touched.
  camera->SetCullingMask(1);
  EXPECT_TRUE(Drawn(kRed).isEmpty());
  EXPECT_FALSE(EventSystem::Raycast({5, 5}));
}

TEST_F(CanvasGraphics, FadeAndLetTouchesThroughInGroups) {
  const auto below = Box({0, 0, 50, 50}, kClear);
  const auto outer = Add<CanvasGroup>({0, 0, 50, 50});
  const auto image = Add({0, 0, 50, 50}, outer);
  outer->SetAlpha(0.5f);
  Attach<CanvasGroup>(image)->SetAlpha(0.5f);
  Step();
  // Group alphas multiply: white at 0.5 x 0.5 over black gives 0.25. The clear box behind adds no
  // colour but can still be touched.
  EXPECT_THAT(PixelAt({5, 5}), Near(Color{0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(EventSystem::Raycast({5, 5}), image);
  outer->SetBlocksRaycasts(false);
  EXPECT_EQ(EventSystem::Raycast({5, 5}), below);
  below->SetRaycastTarget(false);
  EXPECT_FALSE(EventSystem::Raycast({5, 5}));
}

TEST_F(CanvasGraphics, AreClippedByEveryMaskAboveThem) {
  const auto outer = Add<RectMask>({10, 10, 50, 50});
  const auto red = Box({-100, -100, 400, 400}, kRed, Add<RectMask>({20, 20, 100, 100}, outer));
  Box({150, 0, 10, 10}, kGreen);
  // The inner mask starts at 10 + 20 = 30 and the outer ends at 60, which leaves 30 x 30. The two
  // misses below fall inside one mask and outside the other.
  EXPECT_EQ(Drawn(kRed), (Rect{30, 30, 30, 30}));
  EXPECT_EQ(AreaOfColor(kGreen), (Rect{150, 0, 10, 10}));
  EXPECT_EQ(EventSystem::Raycast({35, 35}), red);
  EXPECT_FALSE(EventSystem::Raycast({65, 35}));
  EXPECT_FALSE(EventSystem::Raycast({25, 35}));
}

// A watched texture notes the frames in which it is seen: not those in which it is drawn only outside its
// mask. Without its pixels it is drawn transparent, and with them again as before.
TEST_F(CanvasGraphics, NoteWhereAWatchedTextureIsSeenAndDrawItWithoutItsPixels) {
  const auto mask = Add<RectMask>({0, 0, 100, 100});
  const auto inside = Add<RawImage>({10, 10, 20, 20}, mask);
  const auto outside = Add<RawImage>({120, 10, 20, 20}, mask);
  const auto unwatched = Add<RawImage>({40, 10, 20, 20}, mask);
  const auto red = New<Texture2D>(Picture(2, 2, ToColor32(kRed)));
  inside->SetTexture(red);
  outside->SetTexture(New<Texture2D>(Picture(2, 2, ToColor32(kGreen))));
  unwatched->SetTexture(New<Texture2D>(Picture(2, 2, ToColor32(kBlue))));
  for (const auto& image : {inside, outside}) image->texture()->WatchDrawing();
  Step(2);
  EXPECT_EQ(inside->texture()->seenFrame(), Time::frameCount());
  EXPECT_EQ(outside->texture()->seenFrame(), -1);
  EXPECT_EQ(unwatched->texture()->seenFrame(), -1);
  EXPECT_EQ(AreaOfColor(kRed), (Rect{10, 10, 20, 20}));

  // Now spans x 85 to 105, so part of it shows inside the mask that ends at 100.
  outside->rectTransform()->SetAnchoredPosition({95, 20});
  red->DropPixels();
  Step();
  EXPECT_EQ(outside->texture()->seenFrame(), Time::frameCount());
  EXPECT_TRUE(AreaOfColor(kRed).isEmpty());
  EXPECT_EQ(PixelAt({20, 20}), kBlack);
  EXPECT_EQ(red->memorySize(), 0u);
  EXPECT_EQ(red->width(), 2);
  EXPECT_THROW(red->GetPixel(0, 0), Error);

  red->SetPicture(Picture(4, 4, ToColor32(kRed)));
  EXPECT_EQ(Drawn(kRed), (Rect{10, 10, 20, 20}));
}

TEST_F(CanvasGraphics, LoseTheirCornersAndKeepTheirPicture) {
  const auto image = Add<RawImage>({0, 0, 100, 100});
  image->SetTexture(QuarteredTexture());
  const auto round = Attach<RoundedCorners>(image);
  round->SetRadius(500);
  // The radius is cut down to half the side, 50, which makes a circle. Red keeps a quarter of it,
  // about 1963 pixels.
  EXPECT_THAT(Drawn(kGreen), NearRect({50, 0, 50, 50}));
  EXPECT_NEAR(CountPixels(kRed, 0.5f), kPi * 50 * 50 / 4, 50);

  round->SetEnabled(false);
  Attach<IndependentRoundedCorners>(image)->SetRadii({0, 0, 0, 30});
  Step();
  // From the corner circle's centre (30, 30), the point (5, 5) is 35.4 away and cut off, while
  // (12, 12) is 25.5 away and stays.
  EXPECT_EQ(PixelAt({5, 5}), kBlack);
  EXPECT_EQ(PixelAt({12, 12}), kRed);
  for (const Color& square : {kGreen, kBlue, kWhite}) EXPECT_EQ(CountPixels(square), 50 * 50);
}

TEST_F(CanvasGraphics, WithoutSizeScaleSpriteOrFontDoNoHarm) {
  const auto empty = Box({10, 10, 0, 0}, kRed);
  Attach<RoundedCorners>(empty);
  Box({10, 10, -5, 20}, kRed);
  Box({10, 10, 50, 50}, kRed)->transform()->SetLocalScale({});
  Box({0, 0, 50, 50}, kRed, Add<RectMask>({}));
  EXPECT_TRUE(Drawn(kRed).isEmpty());
  // The centre of the box scaled to zero, which is also inside the box under the empty mask.
  EXPECT_FALSE(EventSystem::Raycast({35, 35}));

  const auto image = Box({0, 0, 20, 20}, kGreen);
  image->SetSprite(PlainSprite(kBlack));
  const auto label = Add<Text>({100, 50, 0, 0});
  label->SetFont(New<Font>());
  label->SetText("国");
  Step();
  Destroy(image->sprite());
  Destroy(label->font());
  Step();
  // New text after the font is gone forces a fresh layout without it, not just a redraw.
  label->SetText("国国");
  EXPECT_EQ(Drawn(kGreen), (Rect{0, 0, 20, 20}));
  EXPECT_GT(CountPixels(kWhite), 0);
}

}  // namespace
}  // namespace engine
