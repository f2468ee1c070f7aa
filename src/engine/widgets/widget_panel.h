#pragma once

#include "engine/render/draw_list.h"
#include "engine/widgets/widget.h"

namespace engine {

/// Draws the widgets below it, down to the next panel, for the cameras that see its object's layer.
/// Panels are ordered by depth; the alpha and the clip region of one also apply to the panels below it.
class WidgetPanel : public Component, public Drawable {
 public:
  int depth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  float alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
  /// Multiplied by that of the widgets and panels above it. At 0 its widgets take no touches.
  float finalAlpha() const;

  /// What lies outside the clip region is neither drawn nor touched.
  bool clipping() const { return m_clipping; }
  void SetClipping(bool clipping) { m_clipping = clipping; }
  /// Centre x, centre y, width and height, before the offset.
  Vector4 clipRegion() const { return m_clipRegion; }
  void SetClipRegion(Vector4 region) { m_clipRegion = region; }
  /// Moves the region within the panel. Scrolling changes it, so that the region stays put on the screen.
  Vector2 clipOffset() const { return m_clipOffset; }
  void SetClipOffset(Vector2 offset) { m_clipOffset = offset; }

  /// What it shows of its own space: the clip region, or without clipping the screen.
  Rect viewRect() const;
  float width() const { return viewRect().width; }
  float height() const { return viewRect().height; }
  Corners worldCorners() const { return WorldCorners(viewRect(), *transform()); }

  /// Moves the panel in its parent's space, with its clip region staying where it is.
  void ScrollBy(Vector3 offset);

  /// False where it, or a panel above it, clips.
  bool IsVisible(Vector3 worldPoint) const;
  /// Whether the camera draws it. A scene's own camera that is left to see every layer does not.
  bool IsShownBy(const Camera& camera) const;

  /// Its enabled widgets, back to front.
  const std::vector<WeakRef<Widget>>& widgets();
  /// Around the widgets of this panel and of the panels below it, in this panel's space.
  Bounds CalculateContentBounds();

  static void Describe(ClassBuilder<WidgetPanel>& type);

 private:
  friend class Widget;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Draw(DrawList& list) override;
  /// Answers how many clips it pushed.
  int PushClips(DrawList& list) const;

  int m_depth = 0;
  float m_alpha = 1;
  bool m_clipping = false;
  Vector4 m_clipRegion{0, 0, 300, 200};
  Vector2 m_clipOffset;

  std::vector<WeakRef<Widget>> m_widgets;
  bool m_sorted = true;
};

}  // namespace engine
