/*
 * Runs a callback after an operation has ended, on an object made for that one wait and destroyed
 * after it.
 */
#include "content/loading/coroutine_executor.h"

namespace playpen {

Ref<CoroutineExecutor> CoroutineExecutor::Create(const Ref<engine::Operation>& operation, Action callback) {
  const auto executor = GameObject::Create()->AddComponent<CoroutineExecutor>();
  executor->Do(operation, std::move(callback));
  return executor;
}

void CoroutineExecutor::Do(const Ref<engine::Operation>& operation, Action callback) {
  // Now rather than in `Start`: a scene that is awaited loads before that.
  engine::KeepAcrossScenes(gameObject());
  DoneCallback = std::move(callback);
  StartRoutine(WaitFor(operation));
}

Routine CoroutineExecutor::WaitFor(Ref<engine::Operation> operation) {
  try {
    // Without an operation there is nothing to await, and the callback is simply called.
    if (operation) co_await operation;
    DoneCallback();
  } catch (const std::exception& error) {
    Log::Exception(error, *this, "DoneCallback");
  }
  // Reached after a std::exception from the wait or the callback too, so the object does not
  // linger.
  Destroy(gameObject());
}

}  // namespace playpen
