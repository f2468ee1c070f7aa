#pragma once

#include "engine/canvas/rect_transform.h"

namespace playpen {

/// Keeps its rectangle, whose parent fills the screen, inside the screen's safe area, or a simulated
/// device's.
class SafeAreaFitter : public engine::Component {
 public:
  enum class SimDevice { None, iPhoneX, iPhoneXsMax };

  /// For trying a layout on the desktop; it has no effect with a real Java side.
  SimDevice Sim = SimDevice::None;
  bool ConformX = true;
  bool ConformY = true;

  /// The device's safe area at this screen's size and orientation, in pixels; nothing when none is simulated.
  static std::optional<engine::Rect> SimulatedArea(SimDevice device);

  /// Anchors the panel to an area of the screen, on the axes that are to conform, and logs it.
  static void Apply(engine::RectTransform& panel, engine::Rect area, bool conformX, bool conformY);

  static void Describe(engine::ClassBuilder<SafeAreaFitter>& type);

 private:
  void Awake() override;
  void Update() override { Refresh(); }
  void Refresh();

  engine::Ref<engine::RectTransform> Panel;
  engine::Rect LastSafeArea;
};

}  // namespace playpen
