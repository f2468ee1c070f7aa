/*
 * Runs once in each frame's render phase: it visits the enabled cameras by depth, then draws the
 * overlay over them. Each pass gathers items from the registered drawables into one list, sorts
 * them into the batcher and adds up the draw calls. On demand, the screen passes only gather and
 * count, and the screen is marked stale. The next request for its surface then repeats the drawing
 * for real.
 */
#include "engine/render/frame_drawing.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/gl_context.h"
#include "engine/device/screen.h"
#include "engine/render/graphics.h"

namespace engine {

FrameDrawing::FrameDrawing() {
  Runtime::Current().Hook(Phase::Render, [this] { OnFrame(); });
}

void FrameDrawing::Add(Drawable& drawable) {
  drawable.m_place = m_drawables.size();
  m_drawables.push_back(&drawable);
}

void FrameDrawing::Remove(Drawable& drawable) {
  // The drawable must have been added. Leaving a null keeps every other `m_place` right until the
  // next frame closes the gaps.
  m_drawables[*drawable.m_place] = nullptr;
  drawable.m_place.reset();
}

void FrameDrawing::CloseGaps() {
  if (std::erase(m_drawables, nullptr) == 0) return;
  for (std::size_t i = 0; i < m_drawables.size(); ++i) m_drawables[i]->m_place = i;
}

void FrameDrawing::OnFrame() {
  CloseGaps();
  m_skippingScreen = Slot<DrawingOptions>().onDemand;
  DrawCamerasAndOverlay();
  // A frame that skipped the screen leaves it stale. Skipping ends here, so that a later redraw
  // gets a real surface.
  m_screenIsStale = std::exchange(m_skippingScreen, false);
}

void FrameDrawing::DrawCamerasAndOverlay() {
  drawCalls = 0;
  // Must come before the first `PassSurface`: `SurfaceOf` would find the screen still stale and
  // call this method again without end.
  m_screenIsStale = false;
  if (gl::Surface* screen = PassSurface(nullptr)) {
    gl::ClearColor(*screen, screen->area(), kBlack);
    gl::ClearDepthAndStencil(*screen, screen->area());
  }

  m_cameraOrder.clear();
  for (const WeakRef<Camera>& each : cameras) {
    Camera* camera = each.get();
    if (!camera) continue;
    const auto isLater = [&](const Camera* other) { return other->depth() > camera->depth(); };
    // Goes in before the first camera of greater depth, so equal depths keep their order: A(0),
    // B(1), C(0) become A, C, B.
    m_cameraOrder.insert(std::ranges::find_if(m_cameraOrder, isLater), camera);
  }
  for (const Camera* camera : m_cameraOrder) DrawCamera(*camera);

  const Rect screen = Graphics::AreaOf(nullptr);
  gl::Surface* surface = PassSurface(nullptr);
  // Without this, depth and stencil left by the cameras could hide parts of the overlay.
  if (surface) gl::ClearDepthAndStencil(*surface, surface->area());
  DrawPass(surface, {.viewProjection = FlatProjection(screen), .viewport = screen}, &Drawable::DrawOverlay);
}

void FrameDrawing::DrawCamera(const Camera& camera) {
  const Rect viewport = camera.pixelRect();
  if (viewport.isEmpty()) return;
  gl::Surface* surface = PassSurface(camera.targetTexture().get());
  if (surface && camera.clearFlags() == CameraClearFlags::SolidColor) {
    gl::ClearColor(*surface, ToPixels(viewport), camera.backgroundColor());
  }
  if (surface && camera.clearFlags() != CameraClearFlags::Nothing)
    gl::ClearDepthAndStencil(*surface, ToPixels(viewport));

  const Matrix4 view = camera.worldToCameraMatrix();
  const unsigned mask = camera.cullingMask();
  DrawPass(surface, {&camera, mask, view, camera.projectionMatrix() * view, viewport}, &Drawable::Draw);
}

void FrameDrawing::DrawPass(gl::Surface* surface, const DrawList::View& view,
                            void (Drawable::*draw)(DrawList&)) {
  m_list.Reset(view);
  // Counting by index stays valid when a draw method adds a drawable and the vector moves; one
  // that is removed meanwhile is a null to skip.
  for (std::size_t i = 0; i < m_drawables.size(); ++i) {
    if (!m_drawables[i]) continue;
    m_list.BeginDrawable();
    Guarded("drawing", [&] { (m_drawables[i]->*draw)(m_list); });
  }
  m_batcher.Begin(surface, view.viewport, view.viewProjection);
  m_list.SortInto(m_batcher);
  drawCalls += m_batcher.End();
}

void FrameDrawing::DrawNow(RenderTexture* target, const Matrix4& projection, const DrawItem& item) {
  const Rect area = Graphics::AreaOf(target);
  // `SurfaceOf` returns before `Begin` starts, so a screen redraw that it sets off is done with
  // the shared batcher by then.
  m_batcher.Begin(&SurfaceOf(target), area, projection);
  m_batcher.Add(item, area);
  m_batcher.End();
}

gl::Surface* FrameDrawing::PassSurface(RenderTexture* target) {
  // Cameras that draw into a texture are never skipped, even while the screen is.
  return !target && m_skippingScreen ? nullptr : &SurfaceOf(target);
}

gl::Surface& FrameDrawing::SurfaceOf(RenderTexture* target) {
  if (target) return target->surface();
  RequireGlContext();
  if (m_screen.width != Screen::width() || m_screen.height != Screen::height()) {
    // Nothing is known of the new screen's depth and stencil, so both count as used and the first
    // clear is not left out.
    m_screen = {
        .width = Screen::width(), .height = Screen::height(), .depthInUse = true, .stencilInUse = true};
  }
  if (m_screenIsStale) DrawCamerasAndOverlay();
  return m_screen;
}

}  // namespace engine
