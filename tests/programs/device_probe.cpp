// Logs what the real devices deliver, for tests that need a process of their own: one process has one window
// and one Java machine.
//
//     device_probe window
//     device_probe java CLASSPATH

#include "app/classes.h"
#include "engine/device/input.h"
#include "engine/device/jni_side.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/runner/main_loop.h"
#include "shell/bridge/channel.h"
#include "shell/bridge/native_bridge.h"
#include "shell/qv_application.h"

namespace {

using namespace engine;
using namespace playpen;

void ReportFrame() {
  for (const Touch& touch : Input::touches()) {
    // Touches that are held or moving are passed over, so a finger gives one line going down and
    // one going up instead of one per frame.
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended) continue;
    Log::Info("{} {} at {},{} of {}x{}", touch.phase == TouchPhase::Began ? "down" : "up", touch.fingerId,
              touch.position.x, touch.position.y, Screen::width(), Screen::height());
  }
  // Logged as a number so that a control character can be read in the log too.
  for (char typed : Input::typedText()) Log::Info("typed {}", static_cast<int>(typed));
}

void ProbeWindow() {
  window::Open("probe", Screen::width(), Screen::height());
  Input::SetTextEntry(true);
  Runtime::Current().Hook(Phase::Update, ReportFrame);
  Log::Info("ready");
}

void ProbeJava(const std::string& classPath) {
  SetJavaSide(StartJniSide(classPath));
  GameObject::Create()->AddComponent<QVApplication>();
  // Action 18 is asked before and after action 4, so the log shows what that call changed. An
  // empty answer is logged as "null".
  Log::Info("before: {}", QVUtils::CallAction_Retstr(18).value_or("null"));
  QVUtils::CallAction_Void(4, "中😀");
  Log::Info("after: {}", QVUtils::CallAction_Retstr(18).value_or("null"));
  Guarded("a method that throws", [] { QVUtils::CallAction_Void(-1, "broken"); });
  Guarded("a missing class", [] { QVChannelUtils::IsAllowStore(); });
  // The callback asks for the quit, so the main loop keeps running until the answer has come back.
  QVUtils::CallAction_Void_Callback(3, 42, "😀", [](int tag, std::string value) {
    Log::Info("callback: {} {}", tag, value);
    Runtime::Current().RequestQuit();
  });
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAllClasses();
  Runtime runtime({.screenWidth = 400, .screenHeight = 300});
  // The number of arguments alone decides: with "java CLASSPATH" argc is 3 and argv[2] is the
  // class path, with "window" it is 2.
  argc > 2 ? ProbeJava(argv[2]) : ProbeWindow();
  RunMainLoop({});
}
