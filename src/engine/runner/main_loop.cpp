#include "engine/runner/main_loop.h"

#include <unistd.h>

#include <csignal>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/window.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "engine/runner/frame_pacer.h"
#include "engine/script/script_watch.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kMinimizedNapMilliseconds = 100;

volatile std::sig_atomic_t interrupted = 0;

/// The first signal ends the run in order, and stops a script that holds the frame. A second one kills it.
void CatchSignals() {
  struct sigaction action = {};
  action.sa_handler = [](int) { interrupted = 1; };
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

/// As on a phone, an app that is out of sight stands still.
void WaitWhileMinimized() {
  while (window::IsMinimized() && !Device::runInBackground() && !interrupted) {
    if (!window::Idle(kMinimizedNapMilliseconds)) return;
  }
}

void KeepPace(FramePacer& pacer) {
  const int rate = Device::targetFrameRate() > 0 ? Device::targetFrameRate() : kDefaultFrameRate;
  usleep(static_cast<useconds_t>(pacer.PauseAfterFrame(Time::WallSeconds(), rate) * 1e6));
}

/// A script that never returns would hold the frame, and so the quit, for good. Once the run is asked to end,
/// a script that has held the frame this long is stopped.
constexpr double kHeldSecondsThatAQuitStops = 1;
/// The calls that the run's end makes, such as a script's quit handler that saves, have this long in all.
constexpr double kEndSeconds = 4;

/// In a run of so many frames, a script is also stopped once it has held the frame too long, or those frames
/// would never run out.
void StopScriptsThatHoldTheQuit(Runtime& runtime, const LoopOptions& options) {
  ScriptWatch::SetEndSeconds(kEndSeconds);
  ScriptWatch::SetStopCheck([&runtime, frameLimited = options.frames > 0](double heldSeconds) {
    if (runtime.isEnding()) return false;  // The end has a budget of its own.
    if (interrupted || window::CloseRequested()) runtime.RequestQuit();
    if (runtime.quitRequested() && heldSeconds >= kHeldSecondsThatAQuitStops) return true;
    return frameLimited && heldSeconds >= ScriptWatch::kStuckSeconds;
  });
}

}  // namespace

void RunMainLoop(const LoopOptions& options) {
  Runtime& runtime = Runtime::Current();
  CatchSignals();
  StopScriptsThatHoldTheQuit(runtime, options);
  Device::Listen();
  FramePacer pacer(Time::WallSeconds());
  while (true) {
    runtime.Step();
    if (interrupted || Time::frameCount() == options.frames) runtime.RequestQuit();
    if (runtime.quitRequested()) break;
    window::Present();
    WaitWhileMinimized();
    if (runtime.options().frameSeconds == 0) KeepPace(pacer);
  }
  // The last frame was not presented, so it is still there to read.
  if (!options.screenshotFile.empty())
    io::WriteFile(options.screenshotFile, EncodePng(Graphics::ReadScreen(), false));
}

}  // namespace engine
