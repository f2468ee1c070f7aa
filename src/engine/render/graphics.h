#pragma once

#include <array>

#include "engine/core/delegate.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"

namespace engine {

/// Maps `area` onto a whole viewport and ignores z.
Matrix4 FlatProjection(const Rect& area);

/// Drawing and reading inside the call. A null target is the screen, and a null material the default one.
namespace Graphics {

/// Draws the texture upright into `area`, which is in pixels from the target's TOP left with y downwards.
/// The texture takes the place of the material's main texture.
void DrawTexture(const Ref<RenderTexture>& target, const Rect& area, const Ref<Texture>& texture,
                 const Ref<Material>& material = nullptr);

/// Draws the material's main texture with its corners (0, 0), (0, 1), (1, 1) and (1, 0) at the four places,
/// which run from (0, 0) at the target's bottom left to (1, 1).
void DrawQuad(const Ref<RenderTexture>& target, const std::array<Vector2, 4>& places,
              const Ref<Material>& material);

void Clear(const Ref<RenderTexture>& target, const Color& color);

/// All of the target, in pixels.
Rect AreaOf(const Ref<RenderTexture>& target);

/// The pixels of the part of `area` (from the bottom left) that lies in the target. Throws when none does.
Picture Read(const Ref<RenderTexture>& target, const Rect& area);

/// The last frame, opaque. With a window, ask before the frame is presented.
Picture ReadScreen();

/// How many draw calls the last frame took.
int drawCalls();

/// Raised when a camera is rendered by hand, so that the UI can bring its layout up to date first.
Action& OnBeforeCameraRender();

/// For tests. While on, frames gather and count what they would draw, but the screen is only rasterised, from
/// the scene as it then is, when something reads it.
void SetDrawOnDemand(bool on);

void Describe(ClassBuilder<void>& type);

}  // namespace Graphics
}  // namespace engine
