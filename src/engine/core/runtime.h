#pragma once

#include <array>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {

/// The stations of a frame, in order, and then those of the run's end.
enum class Phase {
  PhoneMessages,
  WebRequests,
  Input,
  Loading,  ///< Asynchronous loads of assets and scenes finish.
  Start,
  FixedUpdate,  ///< This and the next two run once for each fixed step.
  Physics,
  AfterPhysics,
  Touches,
  Update,
  DelayedCalls,
  Routines,
  Tweens,
  Animation,
  LateUpdate,
  Layout,  ///< Followed by a sweep of destroyed objects.
  Render,
  EndOfFrame,  ///< Followed by a second sweep.
  Present,

  Quit,      ///< Everything is still alive.
  Shutdown,  ///< Scenes are destroyed. After it the remaining objects end, and then the slots.
};

/// What a run is given from outside.
struct RuntimeOptions {
  std::string appFolder;   ///< The installed app.
  std::string dataFolder;  ///< Holds "files" and "cache".
  std::string services;    ///< When set, the base address of all servers.
  int screenWidth = 1363;
  int screenHeight = 768;
  bool headless = true;
  /// How long every frame lasts on the engine's clock; 0 follows the wall clock.
  double frameSeconds = 0;
};

/// One run of the app: the frame loop and the owner of all its state. There is one at a time.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Throws when there is none.
  static Runtime& Current();
  static bool IsRunning();

  const RuntimeOptions& options() const { return m_options; }

  /// Runs one frame, as long as the options say.
  void Step();
  /// Runs one frame that lasts `seconds`.
  void Step(double seconds);

  /// Calls `hook` at that station of every frame from now on. A system does this in its slot's constructor,
  /// so it costs nothing until it is first used.
  void Hook(Phase phase, Action hook);

  /// Asks whoever steps this runtime to stop after the frame. The first exit code counts.
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return m_quitRequested; }
  int exitCode() const { return m_exitCode; }
  /// True from `Phase::Quit` on.
  bool isEnding() const { return m_ending; }

  /// For `Slot`: `drop` is called when the run ends, in reverse order of these calls.
  void AtEnd(void (*drop)());

 private:
  void Run(Phase phase);

  RuntimeOptions m_options;
  std::array<std::vector<Action>, static_cast<int>(Phase::Shutdown) + 1> m_hooks;
  std::vector<void (*)()> m_drops;
  bool m_quitRequested = false;
  bool m_ending = false;
  int m_exitCode = 0;
};

namespace detail {
template <class T>
inline T* slot = nullptr;
}

/// The current run's one `T`, made on first use and dropped when the run ends. This is where everything that
/// would be a static variable lives. Main thread only.
template <class T>
T& Slot() {
  if (!detail::slot<T>) [[unlikely]] {
    Runtime& runtime = Runtime::Current();
    detail::slot<T> = new T();
    runtime.AtEnd([] { delete std::exchange(detail::slot<T>, nullptr); });
  }
  return *detail::slot<T>;
}

/// The slot if it has been made, else null.
template <class T>
T* ExistingSlot() {
  return detail::slot<T>;
}

}  // namespace engine
