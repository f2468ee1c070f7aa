#pragma once

#include "engine/render/batcher.h"
#include "engine/render/camera.h"

namespace engine {

/// A slot of its own, so that choosing it starts nothing.
struct DrawingOptions {
  bool onDemand = false;
};

/// The run's drawing state: who draws, through which cameras, and the passes that make a frame of them.
class FrameDrawing {
 public:
  FrameDrawing();

  void Add(Drawable& drawable);
  void Remove(Drawable& drawable);

  void DrawCamera(const Camera& camera);
  /// Draws one item at once; `projection` maps onto the whole target, which is the screen when null.
  void DrawNow(RenderTexture* target, const Matrix4& projection, const DrawItem& item);

  /// The surface of a target or of the screen, with everything on it that has been put off.
  gl::Surface& SurfaceOf(RenderTexture* target);

  std::vector<WeakRef<Camera>> cameras;  ///< The enabled ones, oldest first.
  Action beforeCameraRender;
  int drawCalls = 0;  ///< Since the last frame began to be drawn.

 private:
  void OnFrame();
  void DrawCamerasAndOverlay();
  void DrawPass(gl::Surface* surface, const DrawList::View& view, void (Drawable::*draw)(DrawList&));
  /// Null for the screen while it is only drawn on demand.
  gl::Surface* PassSurface(RenderTexture* target);
  void CloseGaps();

  std::vector<Drawable*> m_drawables;  ///< Oldest first; null where one has left.
  std::vector<Camera*> m_cameraOrder;
  DrawList m_list;
  Batcher m_batcher;
  gl::Surface m_screen;
  bool m_screenIsStale = true;
  bool m_skippingScreen = false;
};

}  // namespace engine
