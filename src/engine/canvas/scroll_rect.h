#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer_events.h"

namespace engine {

enum class ScrollRectMovement {
  Unrestricted,
  Elastic,  ///< The content can be pulled past its ends, and springs back.
  Clamped,
};

/// Lets one finger drag `content` behind a viewport. It needs a graphic to be touched on, and usually a
/// `RectMask`. It runs on unscaled time. A subclass that overrides a hook calls the one here too.
class ScrollRect : public CanvasBehaviour, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< Its own rectangle when there is none.
  bool horizontal = true;
  bool vertical = true;
  ScrollRectMovement movementType = ScrollRectMovement::Elastic;
  float elasticity = 0.1f;  ///< About the seconds that springing back takes.
  bool inertia = true;
  float decelerationRate = 0.135f;         ///< The share of its speed that is left after a second.
  Vector2 velocity;                        ///< Units a second.
  Delegate<void(Vector2)> onValueChanged;  ///< With the normalised position.

  Ref<RectTransform> viewRect() const { return viewport ? viewport : rectTransform(); }
  bool isDragging() const { return m_dragger.has_value(); }
  void StopMovement() { velocity = {}; }

  /// (0, 0) shows the content's lower-left corner, (1, 1) its upper-right one.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);

  void OnInitializePotentialDrag(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  static void Describe(ClassBuilder<ScrollRect>& type);

 protected:
  void OnDisable() override;
  /// Inertia and elasticity.
  void LateUpdate() override;

 private:
  /// 1 for each axis that scrolls.
  Vector2 Axes() const { return {horizontal, vertical}; }
  /// In the viewport's space, grown to at least the viewport's size.
  Rect ContentArea() const;
  /// The move that would bring the content back inside its ends, were it first moved by `shift`.
  Vector2 WayBack(Vector2 shift = {}) const;
  void Coast(float seconds);

  std::optional<int> m_dragger;
  Vector2 m_pointerAtStart;
  Vector2 m_contentAtStart;
  std::optional<Vector2> m_lastPosition;
};

}  // namespace engine
