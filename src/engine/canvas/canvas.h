#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class Graphic;

/// A component of the canvas UI: its object has a rect transform.
class CanvasBehaviour : public Component {
 public:
  Ref<RectTransform> rectTransform() const { return RectTransform::Of(gameObject()); }

  static void Describe(ClassBuilder<CanvasBehaviour>& type);

 protected:
  /// A subclass that overrides this calls it too.
  void Awake() override { rectTransform(); }
};

enum class RenderMode {
  ScreenSpaceOverlay,  ///< Above all cameras, with world units that are screen pixels.
  ScreenSpaceCamera,   ///< In front of `worldCamera`, sorted with what else it draws. An overlay until it has
                       ///< one.
};

/// Draws the graphics below it, parents before children and siblings in their order, and lets them be
/// touched. The outermost canvas fits its rectangle to the screen; one inside it can only give its part
/// another order.
class Canvas : public CanvasBehaviour, public Drawable {
 public:
  RenderMode renderMode() const { return m_renderMode; }
  void SetRenderMode(RenderMode mode);
  const Ref<Camera>& worldCamera() const { return m_worldCamera; }
  void SetWorldCamera(Ref<Camera> camera);
  float planeDistance() const { return m_planeDistance; }
  void SetPlaneDistance(float distance);

  /// Whether an inner canvas uses its own sorting layer and order. It then also escapes the masks above it.
  bool overrideSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool on) { m_overrideSorting = on; }
  int sortingLayerID() const { return m_sortingLayer; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  Ref<Canvas> rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  /// The camera that the root canvas is seen through; nothing for an overlay.
  Ref<Camera> eventCamera() const;
  /// Screen pixels to a unit of the root canvas.
  float scaleFactor() const;
  /// The pixels that the root canvas covers: its camera's view, or the screen for an overlay.
  Vector2 ScreenSize() const;

  /// Fits a root canvas to the screen now. Every frame does so anyway.
  void Fit();

  static void Describe(ClassBuilder<Canvas>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override { Fit(); }
  void Draw(DrawList& list) override;
  void DrawOverlay(DrawList& list) override;
  void DrawGraphics(DrawList& list);

  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100;
  bool m_overrideSorting = false;
  int m_sortingLayer = 0;
  int m_sortingOrder = 0;
};

enum class ScreenMatchMode {
  MatchWidthOrHeight,
  Expand,  ///< The canvas is never smaller than the reference: all of a layout shows.
  Shrink,  ///< It is never larger: a layout covers the screen.
};

/// Scales the root canvas on its object, which otherwise has one unit to a pixel.
class CanvasScaler : public CanvasBehaviour {
 public:
  Vector2 referenceResolution() const { return m_reference; }
  void SetReferenceResolution(Vector2 size) { Change(m_reference, size); }
  ScreenMatchMode screenMatchMode() const { return m_mode; }
  void SetScreenMatchMode(ScreenMatchMode mode) { Change(m_mode, mode); }
  /// 0 keeps the reference width, 1 the reference height.
  float matchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match) { Change(m_match, match); }

  /// Pixels to a unit on a screen of that size.
  float ScaleFor(Vector2 screenSize) const;

  static void Describe(ClassBuilder<CanvasScaler>& type);

 private:
  void OnEnable() override { FitCanvas(); }
  void FitCanvas() const;
  template <class T>
  void Change(T& value, T to) {
    value = to;
    FitCanvas();
  }

  Vector2 m_reference{1363, 768};
  ScreenMatchMode m_mode = ScreenMatchMode::MatchWidthOrHeight;
  float m_match = 1;
};

/// Fades or switches off everything on and below its object.
class CanvasGroup : public CanvasBehaviour {
 public:
  float alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = alpha; }
  /// Without it, buttons, sliders and input fields still catch touches but ignore them.
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  /// Without it, touches pass through.
  bool blocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

  static void Describe(ClassBuilder<CanvasGroup>& type);

 private:
  float m_alpha = 1;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
};

/// Clips what is drawn and touched below its object to its rectangle.
class RectMask : public CanvasBehaviour {
 public:
  static void Describe(ClassBuilder<RectMask>&) {}
};

}  // namespace engine
