#pragma once

#include "engine/canvas/image.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/touches.h"

namespace test {

/// An overlay canvas with one unit to a pixel, on a screen of 200 x 100.
class CanvasTest : public EngineTest {
 protected:
  CanvasTest() {
    SetScreenSize(200, 100);
    canvas = Spawn<engine::Canvas>();
  }

  /// A new object that covers `area`, counted from the lower-left corner of its parent.
  template <class T = engine::Image>
  engine::Ref<T> Add(const engine::Rect& area, const engine::Ref<engine::Component>& parent = nullptr) {
    const auto component = Spawn<T>(parent ? parent->transform() : canvas->transform());
    const auto rectangle = engine::RectTransform::Of(component->gameObject());
    rectangle->SetAnchor(engine::RectAnchor::BottomLeft);
    rectangle->SetSizeDelta(area.size());
    rectangle->SetAnchoredPosition(area.center());
    return component;
  }

  engine::Ref<engine::Image> Box(const engine::Rect& area, const engine::Color& color,
                                 const engine::Ref<engine::Component>& parent = nullptr) {
    const auto image = Add(area, parent);
    image->SetColor(color);
    return image;
  }

  /// Adds a component beside another.
  template <class T>
  static engine::Ref<T> Attach(const engine::Ref<engine::Component>& beside) {
    return beside->gameObject()->AddComponent<T>();
  }

  /// After a frame.
  engine::Rect Drawn(const engine::Color& color) {
    Step();
    return AreaOfColor(color);
  }

  engine::Ref<engine::Canvas> canvas;
};

}  // namespace test
