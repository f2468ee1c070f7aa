#pragma once

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"

// What is on the screen, in pixels from its bottom left. Tests rasterise the screen only when they look at
// it: step a frame after a change, then look.

namespace test {

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};

/// Opaque. Compare with `Near`: `EXPECT_THAT(PixelAt({10, 10}), Near(kRed))`.
engine::Color PixelAt(engine::Vector2 point);
/// With its alpha.
engine::Color PixelAt(const engine::Ref<engine::RenderTexture>& target, engine::Vector2 point);

/// The box around all pixels of about that colour; of size 0 when there are none.
engine::Rect AreaOfColor(const engine::Color& color, float tolerance = 0.1f);
int CountPixels(const engine::Color& color, float tolerance = 0.1f);

/// Matches a rectangle whose every edge is within `tolerance`.
testing::Matcher<engine::Rect> NearRect(engine::Rect expected, float tolerance = 1);

/// Writes `name`.png into the folder that the environment variable PLAYPEN_SCREENSHOTS names, when it is set.
void SaveScreenshot(const std::string& name);

/// A main camera at z = -500 that looks at the origin, with one unit to a pixel at the present screen size.
engine::Ref<engine::Camera> SpawnPixelCamera(const engine::Color& background = engine::kBlack);

engine::Ref<engine::Texture2D> PlainTexture(const engine::Color& color, int width = 4, int height = 4);
/// One unit to a pixel.
engine::Ref<engine::Sprite> PlainSprite(const engine::Color& color, int width = 4, int height = 4);
/// Unfiltered: red at the bottom left, green at the bottom right, blue at the top left, white at the top
/// right.
engine::Ref<engine::Texture2D> QuarteredTexture(int side = 2);

}  // namespace test
