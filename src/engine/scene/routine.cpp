/*
 * Runs coroutines as stored waits. Each `co_await` passes through `await_transform`, which records
 * in the `RoutineState` what the coroutine waits for; it then suspends, and a later `Advance` asks
 * `IsWaitOver` whether to resume it. An unstarted routine that is awaited becomes a child, run
 * from inside its parent's `Run`. An exception is stored in `m_error` and comes out of the
 * parent's `await_resume`, or goes from `Advance` into `Guarded` when there is no parent.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineState::RoutineState(std::coroutine_handle<> frame, Object* self) : m_frame(frame), m_self(self) {}

RoutineState::~RoutineState() {
  if (m_frame) m_frame.destroy();
}

void RoutineState::Stop() {
  // Destroying the frame below also destroys its locals, and one of them may hold the last
  // reference to this state.
  const Ref<RoutineState> keptAlive = this;
  m_done = true;
  if (m_wait == Wait::Child && m_awaited) m_awaited.As<RoutineState>()->Stop();
  // A frame cannot be destroyed while it runs. `Run` sees `m_done` once the frame suspends and
  // calls `Stop` again to finish.
  if (m_executing) return;

  m_wait = Wait::None;
  m_awaited = nullptr;
  // Cleared before it is destroyed, so that a `Stop` called by a local's destructor finds no frame
  // to destroy again.
  if (m_frame) std::exchange(m_frame, nullptr).destroy();
  m_self = nullptr;
}

void RoutineState::Begin(const Object& owner) {
  // Being awaited also sets `m_started`, so a child cannot be begun as well.
  if (std::exchange(m_started, true)) throw Error("The routine has already been started");
  m_owner = &owner;
  Advance(Moment::Frame);
}

void RoutineState::Advance(Moment moment) {
  if (m_done) return;
  const Ref<RoutineState> keptAlive = this;
  Run(moment);
  if (!m_error) return;

  const auto rethrow = [this] { std::rethrow_exception(std::exchange(m_error, nullptr)); };
  m_owner ? Guarded(*m_owner.get(), "routine", rethrow) : Guarded("a routine", rethrow);
}

void RoutineState::Run(Moment moment) {
  m_executing = true;
  while (!m_done && IsWaitOver(moment)) {
    // `IsWaitOver` runs the child, which may have stopped this routine, hence the second look at
    // `m_done`. A handle whose object is gone ends the routine; a coroutine without an object has
    // no handle.
    if (m_done || (m_self.handle() && !m_self)) {
      m_done = true;
      break;
    }
    m_wait = Wait::None;
    m_awaited = nullptr;
    m_frame.resume();
    // `|=` keeps a `Stop` made while the frame ran.
    m_done |= m_frame.done();
    // Only a child's first step follows at once; any other wait is for a later pass.
    if (m_wait != Wait::Child) break;
  }
  m_executing = false;
  if (m_done) Stop();
}

bool RoutineState::IsWaitOver(Moment moment) {
  // A wait begun in frame 10 ends in frame 11 at the earliest, even `WaitForSeconds(0)`.
  const auto inLaterFrame = [&] { return moment == Moment::Frame && Time::frameCount() > m_waitFrame; };
  switch (m_wait) {
    case Wait::None:
      return true;
    case Wait::Frame:
      return inLaterFrame();
    case Wait::Time:
      return inLaterFrame() && Time::HasReached(m_deadline);
    case Wait::UnscaledTime:
      return inLaterFrame() && Time::HasReachedUnscaled(m_deadline);
    case Wait::FixedStep:
      return moment == Moment::FixedStep;
    case Wait::EndOfFrame:
      return moment == Moment::EndOfFrame;
    case Wait::Operation:
      return moment == Moment::Frame && (!m_awaited || m_awaited->isDone());
    case Wait::Child:
      break;
  }
  auto* child = static_cast<RoutineState*>(m_awaited.get());
  if (!child) return true;
  child->Run(moment);
  // Moved to the parent, whose `await_resume` rethrows it inside the coroutine.
  m_error = std::exchange(child->m_error, nullptr);
  return child->m_done;
}

void RoutineState::Await(Wait wait, double deadline) {
  m_wait = wait;
  m_deadline = deadline;
  m_waitFrame = Time::frameCount();
}

void RoutineState::Await(const Ref<Operation>& operation) {
  const auto routine = operation.As<RoutineState>();
  // The first to await an unstarted routine claims it as a child; a second finds `m_started` set
  // and just polls it.
  Await(routine && !std::exchange(routine->m_started, true) ? Wait::Child : Wait::Operation);
  m_awaited = operation;
}

void RoutinePromise::Awaiter::await_resume() const {
  if (state->m_error) std::rethrow_exception(std::exchange(state->m_error, nullptr));
}

Routine RoutinePromise::get_return_object() {
  const auto state = New<RoutineState>(std::coroutine_handle<RoutinePromise>::from_promise(*this), m_self);
  m_state = state.get();
  return Routine(state);
}

void RoutinePromise::unhandled_exception() const {
  m_state->m_error = std::current_exception();
}

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) {
  m_state->Await(RoutineState::Wait::Frame);
  return {m_state};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
  m_state->Await(RoutineState::Wait::EndOfFrame);
  return {m_state};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForFixedUpdate) {
  m_state->Await(RoutineState::Wait::FixedStep);
  return {m_state};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSeconds wait) {
  m_state->Await(RoutineState::Wait::Time, Time::precise() + wait.seconds);
  return {m_state};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSecondsRealtime wait) {
  m_state->Await(RoutineState::Wait::UnscaledTime, Time::preciseUnscaled() + wait.seconds);
  return {m_state};
}

RoutinePromise::Awaiter RoutinePromise::AwaitOperation(const Ref<Operation>& operation) {
  // Ready means no suspension. A routine already stopped suspends even here, so that `Run` can end
  // it.
  if (!operation || operation->isDone()) return {m_state, !m_state->m_done};
  m_state->Await(operation);
  return {m_state};
}

Routine WaitFor(Any wait) {
  if (const auto operation = wait.object().As<Operation>()) {
    co_await operation;
  } else if (const auto* scaled = wait.If<WaitForSeconds>()) {
    co_await *scaled;
  } else if (const auto* unscaled = wait.If<WaitForSecondsRealtime>()) {
    co_await *unscaled;
  } else if (wait.If<WaitForEndOfFrame>()) {
    co_await WaitForEndOfFrame();
  } else if (wait.If<WaitForFixedUpdate>()) {
    co_await WaitForFixedUpdate();
  } else {
    co_await NextFrame();
  }
}

void RoutineState::Describe(ClassBuilder<RoutineState>& type) {
  type.Name("Routine").Method("Stop", &RoutineState::Stop);
}

void WaitForEndOfFrame::Describe(ClassBuilder<WaitForEndOfFrame>& type) {
  type.Constructor<>();
}

void WaitForFixedUpdate::Describe(ClassBuilder<WaitForFixedUpdate>& type) {
  type.Constructor<>();
}

void WaitForSeconds::Describe(ClassBuilder<WaitForSeconds>& type) {
  type.Constructor<float>();
}

void WaitForSecondsRealtime::Describe(ClassBuilder<WaitForSecondsRealtime>& type) {
  type.Constructor<float>();
}

}  // namespace engine
