/*
 * Checks what cameras draw by reading pixels back, and that their conversions between screen and
 * world agree with the picture. The fixture has a screen of 200 by 100 and a red square of 20 by
 * 20 at the world's origin. One world unit covers one pixel there until a test changes the screen
 * or the camera.
 */
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace engine {
namespace {

using namespace test;

class Cameras : public EngineTest {
 protected:
  Cameras() {
    SetScreenSize(200, 100);
    camera = SpawnPixelCamera(kBlue);
    square = Spawn<SpriteRenderer>();
    square->SetSprite(PlainSprite(kRed, 20, 20));
  }

  Ref<Camera> camera;
  Ref<SpriteRenderer> square;
};

TEST_F(Cameras, DrawEveryFrameAndFollowTheScreenSize) {
  Graphics::SetDrawOnDemand(false);
  Step();
  square->transform()->SetPosition({50, 20, 0});
  // Moving the square alone changes no pixels. The picture follows with the next Step.
  EXPECT_EQ(AreaOfColor(kRed), (Rect{90, 40, 20, 20}));
  Step();
  EXPECT_EQ(AreaOfColor(kRed), (Rect{140, 60, 20, 20}));
  SetScreenSize(400, 200);
  Step();
  // The camera still shows the same 100 units of height, so on 200 pixels positions and sizes
  // double.
  EXPECT_EQ(AreaOfColor(kRed), (Rect{280, 120, 40, 40}));
  camera->SetEnabled(false);
  Step();
  EXPECT_EQ(CountPixels(kBlack), 400 * 200);
  EXPECT_FALSE(Camera::main());
}

TEST_F(Cameras, ConvertPointsToWhereTheyDraw) {
  camera->SetRect({0.5f, 0, 0.5f, 1});
  camera->transform()->SetEulerAngles({1, 2, 30});
  // The camera's scale must affect neither the picture nor the conversions.
  camera->transform()->SetLocalScale({3, 3, 3});
  camera->SetFieldOfView(15);
  const Vector3 world(20, -10, 40);
  square->transform()->SetPosition(world);
  for (bool orthographic : {true, false}) {
    camera->SetOrthographic(orthographic);
    Step();
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_THAT(AreaOfColor(kRed).center(), Near(Vector2(screen), 1));
    EXPECT_THAT(camera->ScreenToWorldPoint(screen), Near(world, 0.01f));
    const Ray ray = camera->ScreenPointToRay(screen);
    // The distance finds the point again only if the ray's direction has unit length.
    EXPECT_THAT(ray.GetPoint(glm::distance(ray.origin, world)), Near(world, 0.01f));
    EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane(), 1e-3f);
  }
}

TEST_F(Cameras, SeeByTheirFieldOfViewAndBetweenTheirPlanes) {
  camera->SetOrthographic(false);
  camera->SetFieldOfView(90);
  // The camera stands at z = -500. At 90 degrees it sees twice the distance in height, so 20 units
  // are 20 * 100 / (2 * 50) = 20 pixels wide from 50 away, and 10 from 100 away. The last two
  // places are behind the camera and beyond its far plane.
  const std::pair<float, float> sides[] = {{-450, 20}, {-400, 10}, {-501, 0}, {501, 0}};
  for (const auto& [z, side] : sides) {
    square->transform()->SetPosition({0, 0, z});
    Step();
    EXPECT_EQ(AreaOfColor(kRed).width, side) << z;
  }
}

TEST_F(Cameras, StackByDepthInsideTheirViewports) {
  const auto upper = SpawnPixelCamera(kGreen);
  upper->SetRect({0, 0, 0.5f, 1});
  // A mask of 0 draws no objects, but the viewport is still cleared to green. At equal depth the
  // later camera draws on top and hides half of the square.
  upper->SetCullingMask(0);
  Step();
  EXPECT_EQ(AreaOfColor(kGreen), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(AreaOfColor(kRed), (Rect{100, 40, 10, 20}));

  // Now the first camera draws last, and its own clearing covers all the green.
  upper->SetDepth(-1);
  Step();
  EXPECT_EQ(CountPixels(kGreen), 0);
  EXPECT_EQ(Camera::allCameras(), (std::vector{upper, camera}));

  camera->SetClearFlags(CameraClearFlags::Depth);
  Step();
  EXPECT_EQ(PixelAt({0, 0}), kGreen);
  EXPECT_EQ(AreaOfColor(kRed), (Rect{90, 40, 20, 20}));
}

TEST_F(Cameras, SeeOnlyTheLayersOfTheirMask) {
  square->gameObject()->SetLayer(31);
  for (const auto& [mask, pixels] : {std::pair(1, 0), std::pair(1 << 31, 400)}) {
    camera->SetCullingMask(mask);
    Step();
    EXPECT_EQ(CountPixels(kRed), pixels);
  }
}

TEST_F(Cameras, RenderIntoATargetByHandOrEveryFrame) {
  const auto target = New<RenderTexture>(50, 50, 24);
  camera->SetBackgroundColor(kClear);
  square->transform()->SetPosition({0, 30, 0});
  camera->RenderInto(target);
  EXPECT_FALSE(camera->targetTexture());
  // The target shows 100 units on 50 pixels, so y = 30 lands at 25 + 15 = 40.
  EXPECT_EQ(PixelAt(target, {25, 40}), kRed);
  EXPECT_EQ(PixelAt(target, {25, 10}), kClear);

  camera->SetTargetTexture(target);
  square->transform()->SetPosition({0, -30, 0});
  Step();
  EXPECT_EQ(PixelAt(target, {25, 10}), kRed);
  EXPECT_EQ(CountPixels(kRed), 0);
}

TEST_F(Cameras, SurviveSenselessSettings) {
  // The last rectangle is a proper one. There the zero size and the empty range between the planes
  // must suffice to draw nothing.
  for (Rect rect :
       {Rect{0, 0, 0, 0}, Rect{2, 2, 1, 1}, Rect{0, 0, -1, 1}, Rect{NAN, 0, 1, 1}, Rect{0, 0, 1, 1}}) {
    camera->SetRect(rect);
    camera->SetOrthographicSize(0);
    camera->SetFarClipPlane(camera->nearClipPlane());
    Step();
    camera->ScreenPointToRay({1, 1});
    EXPECT_EQ(CountPixels(kRed), 0);
  }
}

}  // namespace
}  // namespace engine
