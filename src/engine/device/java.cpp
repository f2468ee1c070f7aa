#include "engine/device/java.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace engine {
namespace {

struct State {
  std::shared_ptr<JavaSide> side;
};

}  // namespace

void SetJavaSide(std::shared_ptr<JavaSide> side) {
  Slot<State>().side = std::move(side);
  Device::Listen();
}

Rect JavaSide::SafeArea(Vector2 screen) const {
  constexpr float kLongScreenRatio = 1.8277777f;
  constexpr float kEndMargin = 100;
  const Vector2 margin(screen.x / screen.y > kLongScreenRatio ? kEndMargin : 0,
                       screen.y / screen.x > kLongScreenRatio ? kEndMargin : 0);
  return Rect::FromCorners(margin, screen - margin);
}

JavaSide* CurrentJavaSide() {
  return Slot<State>().side.get();
}

std::optional<std::string> CallJava(const JavaCall& call) {
  JavaSide* side = CurrentJavaSide();
  if (!side) throw Error("There is no Java side to call " + call.className + "." + call.method + " on");
  return side->Call(call);
}

}  // namespace engine
