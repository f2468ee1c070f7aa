#include "shell/ui/floating_image.h"

namespace playpen {

using engine::Vector2;

void FloatingImage::OnDrag(const engine::PointerEventData& pointer) {
  const auto rect = rectTransform();
  if (lastMousePos) rect->SetAnchoredPosition(rect->anchoredPosition() + pointer.position - *lastMousePos);
  lastMousePos = pointer.position;
}

void FloatingImage::OnEndDrag(const engine::PointerEventData&) {
  lastMousePos.reset();
  const auto parent = transform()->parent().As<engine::RectTransform>();
  if (parent) StartRoutine(Adhere(NearestEdge(rectTransform()->anchoredPosition(), parent->rect().size())));
}

FloatingImage::Edge FloatingImage::NearestEdge(Vector2 position, Vector2 parentSize) {
  const Vector2 half = parentSize / 2.f;
  const Edge side = position.x <= 0 ? Edge{{-half.x, position.y}, &FloatingImage::OnAdhereLeft}
                                    : Edge{{half.x, position.y}, &FloatingImage::OnAdhereRight};
  const Edge end = position.y <= 0 ? Edge{{position.x, -half.y}, &FloatingImage::OnAdhereDown}
                                   : Edge{{position.x, half.y}, &FloatingImage::OnAdhereUp};
  return glm::distance(position, side.position) <= glm::distance(position, end.position) ? side : end;
}

engine::Routine FloatingImage::Adhere(Edge edge) {
  co_await engine::NextFrame();
  rectTransform()->SetAnchoredPosition(edge.position);
  (this->*edge.event)(transform());
}

}  // namespace playpen
