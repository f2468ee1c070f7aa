/*
 * Turns a script's wait into a routine of the component that calls back once the wait is over, and
 * lists the engine classes that scripts may wait on.
 */
#include "luahost/script_waits.h"

#include "engine/net/web_request.h"

namespace playpen {

void Coroutine_Runner::YieldAndCallback(const Any& to_yield, const Action& callback) {
  StartRoutine(WaitThenCall(to_yield, callback));
}

// Takes both by value: the routine outlives the call that started it, and references to that
// call's arguments could dangle.
Routine Coroutine_Runner::WaitThenCall(Any wait, Action callback) {
  // Started apart, so that the routine's error is logged and the callback still comes.
  const Routine routine = wait.object().As<engine::RoutineState>();
  if (routine && !routine->isStarted()) StartRoutine(routine);

  const Routine waiting = engine::WaitFor(wait);
  co_await waiting;
  callback();
}

void Coroutine_Runner::Describe(ClassBuilder<Coroutine_Runner>& type) {
  type.Method("YieldAndCallback", &Coroutine_Runner::YieldAndCallback);
}

std::vector<const engine::Class*> CoroutineConfig::ScriptVisibleTypes() {
  return {&engine::ClassOf<WaitForSeconds>(), &engine::ClassOf<engine::WebRequest>()};
}

}  // namespace playpen
