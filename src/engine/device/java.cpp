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

JavaSide* CurrentJavaSide() {
  return Slot<State>().side.get();
}

std::optional<std::string> CallJava(const JavaCall& call) {
  JavaSide* side = CurrentJavaSide();
  if (!side) throw Error("There is no Java side to call " + call.className + "." + call.method + " on");
  return side->Call(call);
}

}  // namespace engine
