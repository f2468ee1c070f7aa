#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Lets a script wait. Its waits end, without the callback, when its object is deactivated or destroyed.
class Coroutine_Runner : public Component {
 public:
  /// Calls back after a wait such as `WaitForSeconds`, an operation, or a routine, which it starts if nobody
  /// has. Anything else takes one frame.
  void YieldAndCallback(const Any& to_yield, const Action& callback);

  static void Describe(ClassBuilder<Coroutine_Runner>& type);

 private:
  Routine WaitThenCall(Any wait, Action callback);
};

namespace CoroutineConfig {

/// The engine's classes that scripts make in order to wait for them.
std::vector<const engine::Class*> ScriptVisibleTypes();

}  // namespace CoroutineConfig
}  // namespace playpen
