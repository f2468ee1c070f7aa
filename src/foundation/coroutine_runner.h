#pragma once

#include <deque>
#include <map>

#include "foundation/vocabulary.h"

namespace engine {
class WebRequest;
}

namespace playpen {

/// Runs queued actions: in each frame all the immediate ones, then one from each named queue.
/// An action that fails ends that frame's pass.
class CoroutineRunner : public Component {
 public:
  static constexpr char IMMEDIATE_TASK[] = "immediate";

  /// Shared with the caller, so that actions appended meanwhile also run.
  using ActionList = std::shared_ptr<std::vector<Action>>;

  void AddActionToQueue(const std::string& taskName, Action action);
  void AddActionToImmediate(Action action);
  void ClearQueue(const std::string& taskName);

  // Routines for any component to start.

  /// The first action at once, then one in each frame.
  static Routine ActionOneByOne(ActionList actions);
  /// Waits after each action, the last one too.
  static Routine ActionOneByOneWithDelay(ActionList actions, float delayTime);

  static Routine ActionAfterDelay(Action action, float delayTime);
  template <class T>
  static Routine ActionAfterDelay(std::type_identity_t<Delegate<void(T)>> action, float delayTime,
                                  T parameter) {
    return ActionAfterDelay([=] { action(parameter); }, delayTime);
  }
  static Routine DelayBetweenActions(Action first, float delayTime, Action second);

  /// Both wait first, and go on while the action answers true.
  static Routine InfiniteDoOneAction(Delegate<bool()> action, float interval);
  static Routine EveryFrameDoOneAction(Delegate<bool()> action);

  /// Hands over the finished request, which the callback must check: it may have failed.
  static Routine WWWLoader(std::string path, Delegate<void(Ref<engine::WebRequest>)> onSucceed);

 private:
  using Queue = std::deque<Action>;

  void Update() override;
  static void RunFirst(Queue& queue);

  std::map<std::string, Queue> m_queues;
  std::vector<Queue*> m_visitingOrder;  ///< By first use.
};

}  // namespace playpen
