/*
 * Reads rendered pixels back and sets up simple things to render. AreaOfColor and CountPixels
 * share one scan of the screen, FindColor, while PixelAt reads a single pixel. The camera,
 * textures and sprites made here have plain colours and known sizes, so that a test can tell where
 * each pixel should land.
 */
#include "support/pixels.h"

#include <cstdlib>

#include "engine/device/screen.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "support/engine_test.h"

namespace test {
namespace {

using namespace engine;

// The edges start inside out, so the first match sets them all; they mean nothing while count is
// 0.
struct Matches {
  int count = 0;
  int left = kMaxPictureSide;
  int bottom = kMaxPictureSide;
  int right = 0;
  int top = 0;
};

Matches FindColor(const Color& color, float tolerance) {
  const Picture screen = Graphics::Read(nullptr, Graphics::AreaOf(nullptr));
  // Tolerance widens each channel both ways. Alpha is not compared below.
  const Color32 low = ToColor32(color - kWhite * tolerance);
  const Color32 high = ToColor32(color + kWhite * tolerance);
  Matches found;
  const Color32* pixel = screen.pixels.data();
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x, ++pixel) {
      if (pixel->r < low.r || pixel->g < low.g || pixel->b < low.b) continue;
      if (pixel->r > high.r || pixel->g > high.g || pixel->b > high.b) continue;
      // Right and top lie one past the last match, so a lone pixel at (3, 5) spans 3 to 4 and 5 to
      // 6. Rows come in rising order, so the top needs no max.
      found = {found.count + 1, std::min(found.left, x), std::min(found.bottom, y),
               std::max(found.right, x + 1), y + 1};
    }
  }
  return found;
}

MATCHER_P2(HasEdgesNear, expected, tolerance, "is near " + testing::PrintToString(expected)) {
  // Compares the two corners, so a rectangle of the right size in the wrong place does not match.
  const Vector4 apart = glm::abs(Vector4(arg.min() - expected.min(), arg.max() - expected.max()));
  return glm::all(glm::lessThanEqual(apart, Vector4(tolerance)));
}

}  // namespace

Color PixelAt(Vector2 point) {
  // The alpha is set to 1, so that the result compares with opaque colours whatever the screen
  // holds there.
  return PixelAt(nullptr, point).WithAlpha(1);
}

Color PixelAt(const Ref<RenderTexture>& target, Vector2 point) {
  // A point anywhere within a pixel reads that pixel: x 10.7 reads column 10.
  const Vector2 corner = glm::floor(point);
  return ToColor(Graphics::Read(target, {corner.x, corner.y, 1, 1}).At(0, 0));
}

Rect AreaOfColor(const Color& color, float tolerance) {
  const Matches found = FindColor(color, tolerance);
  return found.count == 0 ? Rect() : Rect::FromCorners({found.left, found.bottom}, {found.right, found.top});
}

int CountPixels(const Color& color, float tolerance) {
  return FindColor(color, tolerance).count;
}

testing::Matcher<Rect> NearRect(Rect expected, float tolerance) {
  return HasEdgesNear(expected, tolerance);
}

void SaveScreenshot(const std::string& name) {
  // Does nothing unless the variable names a folder.
  if (const char* folder = std::getenv("PLAYPEN_SCREENSHOTS")) {
    io::WriteFile(std::string(folder) + "/" + name + ".png", EncodePng(Graphics::ReadScreen()));
  }
}

Ref<Camera> SpawnPixelCamera(const Color& background) {
  const auto object = GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform()->SetPosition({0, 0, -500});
  const auto camera = object->AddComponent<Camera>();
  camera->SetOrthographic(true);
  // The orthographic size is half the visible height, so one world unit covers one pixel: a screen
  // 720 high gets 360. World (0, 0) falls on the screen's centre.
  camera->SetOrthographicSize(Screen::height() / 2.f);
  camera->SetBackgroundColor(background);
  return camera;
}

Ref<Texture2D> PlainTexture(const Color& color, int width, int height) {
  return New<Texture2D>(Picture(width, height, ToColor32(color)));
}

Ref<Sprite> PlainSprite(const Color& color, int width, int height) {
  return New<Sprite>(PlainTexture(color, width, height), std::nullopt, Vector2(0.5f), 1);
}

Ref<Texture2D> QuarteredTexture(int side) {
  constexpr Color kQuarters[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
  const auto texture = New<Texture2D>(side, side);
  for (int y = 0; y < side; ++y) {
    // Integer division picks the quarter: with side 4, columns 0 and 1 give 0, and 2 and 3 give 1.
    for (int x = 0; x < side; ++x) texture->SetPixel(x, y, kQuarters[2 * y / side][2 * x / side]);
  }
  // Point filtering keeps the borders between the quarters sharp, where blending would give mixed
  // colours.
  texture->SetFilterMode(FilterMode::Point);
  return texture;
}

}  // namespace test
