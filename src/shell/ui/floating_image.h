#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/pointer_events.h"

namespace playpen {

/// An image, anchored at its parent's centre, that can be dragged and then clings to the parent's nearest
/// edge.
class FloatingImage : public engine::Image, public engine::DragHandler {
 public:
  using AdhereEvent = engine::Delegate<void(engine::Ref<engine::Transform>)>;

  /// Raised once it has reached that edge, a frame after the release.
  AdhereEvent OnAdhereLeft;
  AdhereEvent OnAdhereRight;
  AdhereEvent OnAdhereUp;
  AdhereEvent OnAdhereDown;

 private:
  struct Edge {
    engine::Vector2 position;
    AdhereEvent FloatingImage::*event;
  };

  void OnDrag(const engine::PointerEventData& pointer) override;
  void OnEndDrag(const engine::PointerEventData& pointer) override;
  static Edge NearestEdge(engine::Vector2 position, engine::Vector2 parentSize);
  engine::Routine Adhere(Edge edge);

  std::optional<engine::Vector2> lastMousePos;
};

}  // namespace playpen
