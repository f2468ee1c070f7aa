#pragma once

#include "foundation/coroutine_runner.h"
#include "foundation/singleton.h"

namespace playpen {

/// Routines and queued actions for code that is no component, above all scripts. Each manager has a runner
/// object of its own, which outlives scene loads. After `Dispose`, its members throw `MissingObject`.
class CoroutineManager : public Singleton<CoroutineManager> {
 public:
  /// Published to scripts; nothing is limited by it.
  static constexpr int MaxRunningCoroutinesCount = 5;

  CoroutineManager();

  /// Runs the first action at once, and then one in each frame.
  void DoAction(std::vector<Action> actions);
  void DoAction(const Routine& routine);
  /// Runs the first action at once, and the others `delay` seconds apart.
  void DoActionWithDelay(std::vector<Action> actions, float delay);

  /// Each named queue runs one action a frame.
  void QueueAction(const std::string& taskName, Action action);
  /// Runs in the runner's next update, before any named queue.
  void ImmediateAction(Action action);
  void ClearQueue(const std::string& taskName);

  /// Stops the routines and drops the queues.
  void Dispose() override;

  static void Describe(ClassBuilder<CoroutineManager>& type);

 private:
  Ref<CoroutineRunner> m_Hoster;
};

}  // namespace playpen
