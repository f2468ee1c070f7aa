/*
 * Turns a pixel rectangle of the screen into the anchors of a panel. Refresh runs on waking and at
 * each update, prefers the simulated area to the screen's own, and calls Apply only when the area
 * differs from the last one.
 */
#include "shell/ui/safe_area_fitter.h"

#include "engine/device/screen.h"
#include "shell/bridge/desktop_phone.h"

namespace playpen {
namespace {

using engine::Rect;
using engine::Vector2;

/// In parts of the screen.
struct NormalizedSafeArea {
  Rect portrait;
  Rect landscape;
};

constexpr NormalizedSafeArea NSA_iPhoneX = {{0, 0.04187192f, 1, 0.9039409f},
                                            {0.054187194f, 0.056f, 0.89162564f, 0.944f}};
constexpr NormalizedSafeArea NSA_iPhoneXsMax = {{0, 0.03794643f, 1, 0.9129464f},
                                                {0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}};

}  // namespace

std::optional<Rect> SafeAreaFitter::SimulatedArea(SimDevice device) {
  // The cast also gives null when there is no Java side at all, so that case simulates nothing
  // either.
  if (device == SimDevice::None || !dynamic_cast<DesktopPhone*>(engine::CurrentJavaSide()))
    return std::nullopt;
  const Vector2 screen = engine::Screen::size();
  const NormalizedSafeArea& areas = device == SimDevice::iPhoneX ? NSA_iPhoneX : NSA_iPhoneXsMax;
  // A square screen counts as landscape.
  const Rect& area = screen.y > screen.x ? areas.portrait : areas.landscape;
  // For iPhoneX on a 1125 by 2436 screen, y runs from about 102 to 2304, and x over the full
  // width.
  return Rect::FromCorners(area.min() * screen, area.max() * screen);
}

void SafeAreaFitter::Apply(engine::RectTransform& panel, Rect area, bool conformX, bool conformY) {
  const Vector2 screen = engine::Screen::size();
  // An axis that does not conform spans the whole screen, so its anchors become 0 and 1.
  if (!conformX) area = {0, area.y, screen.x, area.height};
  if (!conformY) area = {area.x, 0, area.width, screen.y};
  panel.SetAnchorMin(area.min() / screen);
  panel.SetAnchorMax(area.max() / screen);
  engine::Log::Info("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                    panel.name(), area.x, area.y, area.width, area.height, screen.x, screen.y);
}

void SafeAreaFitter::Awake() {
  Panel = GetComponent<engine::RectTransform>();
  if (!Panel) {
    engine::Log::Error("Cannot apply safe area - no RectTransform found on " + name());
    engine::Destroy(gameObject());
  }
  Refresh();
}

void SafeAreaFitter::Refresh() {
  const Rect area = SimulatedArea(Sim).value_or(engine::Screen::safeArea());
  // Awake comes here even when it found no panel, hence the test. The exchange stores the new area
  // and compares the old one in a single step.
  if (Panel && std::exchange(LastSafeArea, area) != area) Apply(*Panel, area, ConformX, ConformY);
}

void SafeAreaFitter::Describe(engine::ClassBuilder<SafeAreaFitter>& type) {
  type.Field("Sim", &SafeAreaFitter::Sim, engine::kSaved)
      .Field("ConformX", &SafeAreaFitter::ConformX, engine::kSaved)
      .Field("ConformY", &SafeAreaFitter::ConformY, engine::kSaved);
}

}  // namespace playpen
