/*
 * Cuts pictures out of atlases, fits them into boxes, tests rectangles against the screen and
 * changes skins. Cutting turns the rectangle into whole pixels within the atlas's size before it
 * copies. Both visibility tests rest on one count of corners and differ only in the number they
 * ask for.
 */
#include "foundation/extensions_graphics.h"

#include <algorithm>

#include "engine/animation/canvas_skeleton.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"

namespace playpen::Extensions {
namespace {

int WholePixels(float value, int limit) {
  // The value is limited before the cast because converting a float beyond the range of int is
  // undefined. With a limit of 4, 2.9 gives 2 and 7.9 gives 4; a negative value or NaN gives 0.
  return value > 0 ? static_cast<int>(std::min<float>(value, std::max(limit, 0))) : 0;
}

constexpr int kCorners = 4;

/// Without a camera the rectangle is on an overlay, whose world is the screen.
int CountCornersOnScreen(const engine::RectTransform& rectangle, const Ref<engine::Camera>& camera) {
  const Rect screen = Rect::FromCorners({}, {engine::Screen::width(), engine::Screen::height()});
  int count = 0;
  for (const Vector3& corner : rectangle.GetWorldCorners()) {
    // Each corner inside adds one. Only corners count, so a rectangle that covers the screen with
    // all its corners outside gives 0.
    count += screen.Contains(camera ? camera->WorldToScreenPoint(corner) : corner);
  }
  return count;
}

}  // namespace

Ref<engine::Texture2D> CreateTextureFromAtlas(const Ref<engine::Texture2D>& texture, const Rect& rect,
                                              int fullWidth, int fullHeight) {
  const int left = WholePixels(rect.x, fullWidth);
  const int bottom = WholePixels(rect.y, fullHeight);
  const int width = WholePixels(rect.width, fullWidth);
  const int height = WholePixels(rect.height, fullHeight);
  if (width == 0 || height == 0) return nullptr;

  const auto cut = New<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // In an atlas 100 wide, a cut 20 wide from column 90 reads columns 90 to 99 and then 99 ten
      // more times. The given full size must therefore not exceed the texture's own.
      cut->SetPixel(
          x, y, texture->GetPixel(std::min(left + x, fullWidth - 1), std::min(bottom + y, fullHeight - 1)));
    }
  }
  return cut;
}

Rect BestFit(const Ref<engine::Texture>& texture, float width, float height, float scale, bool isRotate) {
  const Vector2 pixels = texture->size();
  const float aspect = isRotate ? pixels.y / pixels.x : pixels.x / pixels.y;
  // The height is the tighter limit when the box is at least as wide in shape as the picture. A
  // 200 by 100 picture in a 100 by 100 box has aspect 2 against 1, so the width decides: 100 by
  // 50, placed at y = 25 with scale 1.
  const bool fitsHeight = width <= 0 || (height > 0 && width / height >= aspect);
  const Vector2 size =
      scale * (fitsHeight ? Vector2(height * aspect, height) : Vector2(width, width / aspect));
  return {(width - size.x) / 2, (height - size.y) / 2, size.x, size.y};
}

std::vector<Ref<engine::Texture2D>> ToTextureArray(const std::vector<Ref<Object>>& objects) {
  std::vector<Ref<engine::Texture2D>> textures;
  // Each object keeps its index, so the result is as long as the input.
  for (const Ref<Object>& object : objects) textures.push_back(object.As<engine::Texture2D>());
  return textures;
}

bool IsVisibleFrom(const Ref<engine::RectTransform>& rectangle, const Ref<engine::Camera>& camera) {
  return CountCornersOnScreen(*rectangle, camera) > 0;
}

bool IsFullyVisibleFrom(const Ref<engine::RectTransform>& rectangle, const Ref<engine::Camera>& camera) {
  return CountCornersOnScreen(*rectangle, camera) == kCorners;
}

void ChangeSkin(const Ref<engine::CanvasSkeleton>& graphic, std::string_view skinName) {
  graphic->Initialize(false);
  graphic->skeleton()->SetSkinByName(skinName);
  // The slots are reset after the skin is set, so that they take the new skin's attachments.
  graphic->skeleton()->SetSlotsToSetupPose();
  graphic->Advance(0);
}

}  // namespace playpen::Extensions
