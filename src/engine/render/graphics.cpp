/*
 * Offers drawing, clearing and reading outside the normal passes, on a render texture or the
 * screen. Stamps are built in one reused quad and handed to the run's `FrameDrawing` with a flat
 * projection. Clearing and reading also get their surface from there, so a screen that was put off
 * is drawn before it is touched.
 */
#include "engine/render/graphics.h"

#include "engine/core/class.h"
#include "engine/core/runtime.h"
#include "engine/device/screen.h"
#include "engine/render/frame_drawing.h"

namespace engine {

Matrix4 FlatProjection(const Rect& area) {
  const Vector2 scale = 2.f / area.size();
  // Depth is squashed rather than dropped, so that the matrix has an inverse.
  constexpr float kDepthScale = 1e-6f;
  // Moves the centre of `area` to 0 and its edges to -1 and 1. For 200 by 100 from (0, 0), the
  // scale is (0.01, 0.02) and the shift (-1, -1), so the corner (200, 100) lands on (1, 1).
  return ComposeMatrix({-area.center() * scale, 0}, {}, {scale, kDepthScale});
}

namespace Graphics {
namespace {

/// Kept between calls, so that a stamp allocates nothing.
struct Scratch {
  Geometry quad;
};

// There is one quad for all callers, so its contents last only until the next call.
Geometry& EmptyQuad() {
  Geometry& quad = Slot<Scratch>().quad;
  quad.Clear();
  return quad;
}

}  // namespace

void DrawTexture(const Ref<RenderTexture>& target, const Rect& area, const Ref<Texture>& texture,
                 const Ref<Material>& material) {
  const Rect whole = AreaOf(target);
  Geometry& quad = EmptyQuad();
  // Turns a distance from the top into one from the bottom: in a target 100 high, y 10 with height
  // 20 starts at 100 - 30 = 70.
  quad.AddQuad({area.x, whole.height - area.yMax(), area.width, area.height});
  Slot<FrameDrawing>().DrawNow(target.get(), FlatProjection(whole),
                               {.geometry = &quad, .material = material.get(), .texture = texture.get()});
}

void DrawQuad(const Ref<RenderTexture>& target, const std::array<Vector2, 4>& places,
              const Ref<Material>& material) {
  Geometry& quad = EmptyQuad();
  quad.AddQuad({{places[0], 0}, {0, 0}}, {{places[1], 0}, {0, 1}}, {{places[2], 0}, {1, 1}},
               {{places[3], 0}, {1, 0}});
  // A unit rectangle as the area lets the places run from 0 to 1 whatever the target's size.
  Slot<FrameDrawing>().DrawNow(target.get(), FlatProjection(kWholeTexture),
                               {.geometry = &quad, .material = material.get()});
}

void Clear(const Ref<RenderTexture>& target, const Color& color) {
  gl::Surface& surface = Slot<FrameDrawing>().SurfaceOf(target.get());
  gl::ClearColor(surface, surface.area(), color);
  gl::ClearDepthAndStencil(surface, surface.area());
}

Rect AreaOf(const Ref<RenderTexture>& target) {
  return Rect::FromCorners({}, target ? target->size() : Screen::size());
}

Picture Read(const Ref<RenderTexture>& target, const Rect& area) {
  // The part outside is cut off, so the picture can be smaller than `area`.
  const Rect inside = area.Intersection(AreaOf(target));
  if (inside.isEmpty()) throw Error("The rectangle to read lies outside the render target");
  return gl::Read(Slot<FrameDrawing>().SurfaceOf(target.get()), ToPixels(inside));
}

Picture ReadScreen() {
  Picture picture = Read(nullptr, AreaOf(nullptr));
  // Blending can leave alpha below full on the screen, which would make the saved picture
  // see-through.
  picture.MakeOpaque();
  return picture;
}

int drawCalls() {
  return Slot<FrameDrawing>().drawCalls;
}

Action& OnBeforeCameraRender() {
  return Slot<FrameDrawing>().beforeCameraRender;
}

void SetDrawOnDemand(bool on) {
  // `OnFrame` reads this as a frame starts to be drawn, so a change takes effect with the next
  // one.
  Slot<DrawingOptions>().onDemand = on;
}

void Describe(StaticBuilder& type) {
  type.Static("DrawTexture", &DrawTexture)
      .Defaults({Ref<Material>()})
      .Static("Clear", &Clear)
      .StaticProperty("drawCalls", &drawCalls);
}

}  // namespace Graphics
}  // namespace engine
