#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Waits for an operation or a routine, calls back, and removes its object. It outlives scene loads, so that
/// code which is no component can wait for one.
class CoroutineExecutor : public Component {
 public:
  Action DoneCallback;

  /// An executor on a new object. A routine that nobody has started is run by it.
  static Ref<CoroutineExecutor> Create(const Ref<engine::Operation>& operation, Action callback);
  void Do(const Ref<engine::Operation>& operation, Action callback);

 private:
  Routine WaitFor(Ref<engine::Operation> operation);
};

}  // namespace playpen
