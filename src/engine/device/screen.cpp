#include "engine/device/screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/device/java.h"
#include "engine/device/window.h"

namespace engine::Screen {
namespace {

struct State {
  int width = Runtime::Current().options().screenWidth;
  int height = Runtime::Current().options().screenHeight;
  float dpi = window::Dpi();
  std::optional<Rect> safeArea;
};

}  // namespace

int width() {
  return Slot<State>().width;
}

int height() {
  return Slot<State>().height;
}

Vector2 size() {
  return {width(), height()};
}

float dpi() {
  return Slot<State>().dpi;
}

Rect safeArea() {
  if (const auto& reported = Slot<State>().safeArea) return *reported;
  const JavaSide* phone = CurrentJavaSide();
  return phone ? phone->SafeArea(size()) : Rect::FromCorners({0, 0}, size());
}

void SetSize(int width, int height) {
  State& state = Slot<State>();
  state.width = std::max(width, 1);
  state.height = std::max(height, 1);
  state.safeArea.reset();
}

void SetDpi(float dpi) {
  Slot<State>().dpi = dpi;
}

void SetSafeArea(Rect area) {
  Slot<State>().safeArea = area;
}

}  // namespace engine::Screen
