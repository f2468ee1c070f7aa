#pragma once

#include <coroutine>
#include <exception>

#include "engine/core/class.h"

namespace engine {

/// Resumes in the next frame, after `Update`.
struct NextFrame {};

/// Resumes when this frame has been drawn.
struct WaitForEndOfFrame {
  static void Describe(ClassBuilder<WaitForEndOfFrame>& type);
};

/// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
  static void Describe(ClassBuilder<WaitForFixedUpdate>& type);
};

/// Resumes after so much scaled time, and not before the next frame.
struct WaitForSeconds {
  constexpr explicit WaitForSeconds(float seconds = 0) : seconds(seconds) {}
  float seconds;
  static void Describe(ClassBuilder<WaitForSeconds>& type);
};

/// The same on unscaled time.
struct WaitForSecondsRealtime {
  constexpr explicit WaitForSecondsRealtime(float seconds = 0) : seconds(seconds) {}
  float seconds;
  static void Describe(ClassBuilder<WaitForSecondsRealtime>& type);
};

/// A routine's progress; to scripts, the class "Routine". C++ code uses `Routine`.
class RoutineState : public Operation {
 public:
  /// Where in the frame routines are resumed.
  enum class Moment { Frame, FixedStep, EndOfFrame };

  /// `self` is the object that the coroutine is a member of, if any; the routine ends with it.
  RoutineState(std::coroutine_handle<> frame, Object* self);
  ~RoutineState() override;

  bool isDone() const override { return m_done; }
  bool isStarted() const { return m_started; }

  /// Ends it, with the routine that it is running as a step. A routine that stops itself goes on to its next
  /// `co_await`.
  void Stop();

  /// Runs the first step; afterwards `Advance` runs the others as they fall due. Errors are logged.
  void Begin(const Object& owner);
  void Advance(Moment moment);

  static void Describe(ClassBuilder<RoutineState>& type);

 private:
  friend class RoutinePromise;
  enum class Wait { None, Frame, Time, UnscaledTime, FixedStep, EndOfFrame, Operation, Child };

  void Dismantle() override { Stop(); }
  void Await(Wait wait, double deadline = 0);
  void Await(const Ref<Operation>& operation);
  void Run(Moment moment);
  bool IsWaitOver(Moment moment);

  std::coroutine_handle<> m_frame;
  Ref<Object> m_self;
  WeakRef<Object> m_owner;
  Wait m_wait = Wait::None;
  int m_waitFrame = 0;
  double m_deadline = 0;
  Ref<Operation> m_awaited;
  std::exception_ptr m_error;
  bool m_started = false;
  bool m_executing = false;
  bool m_done = false;
};

class RoutinePromise;

/// A procedure that spans frames: a coroutine that does nothing until `Component::StartRoutine` starts it or
/// another routine awaits it. It takes its arguments by value, and is never a capturing lambda.
///
///     co_await NextFrame();
///     co_await WaitForSeconds(0.5f);
///     while (!m_ready) co_await NextFrame();
///     auto open = Open(origin);  // A routine, a promise, a tween, a request: any `Operation`.
///     co_await open;
///
/// An operation can only be awaited through a named variable, because g++ 12 destroys some temporaries of a
/// `co_await` expression twice. Awaiting a finished one takes no time. An awaited routine that nobody has
/// started runs as a step of this one: it is stopped with it, and its error comes out of the `co_await`.
class [[nodiscard]] Routine : public Ref<RoutineState> {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  Routine(const Ref<RoutineState>& state) : Ref(state) {}

  /// Started and not yet done.
  bool isRunning() const { return *this && (*this)->isStarted() && !(*this)->isDone(); }
  /// Does nothing when there is no routine.
  void Stop() const {
    if (*this) (*this)->Stop();
  }
};

/// Waits for what a script has handed over: one of the waits above, an operation, or else one frame.
Routine WaitFor(Any wait);

/// The compiler's side of `Routine`.
class RoutinePromise {
 public:
  struct Awaiter {
    RoutineState* state;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
  };

  RoutinePromise() = default;
  /// A member coroutine passes its object first. g++ 12 matches it only to an unconstrained parameter.
  template <class First, class... Rest>
  explicit RoutinePromise(First&& first, Rest&&...) : m_self(AsObject(&first)) {}

  Routine get_return_object();
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() const;

  Awaiter await_transform(NextFrame);
  Awaiter await_transform(WaitForEndOfFrame);
  Awaiter await_transform(WaitForFixedUpdate);
  Awaiter await_transform(WaitForSeconds wait);
  Awaiter await_transform(WaitForSecondsRealtime wait);

  template <std::derived_from<Operation> T>
  Awaiter await_transform(const Ref<T>& operation) {
    return AwaitOperation(operation);
  }
  /// Put it in a named variable first: see `Routine`.
  template <class T>
  void await_transform(const Ref<T>&& operation) = delete;

 private:
  static Object* AsObject(const Object* self) { return const_cast<Object*>(self); }
  static Object* AsObject(const void*) { return nullptr; }
  Awaiter AwaitOperation(const Ref<Operation>& operation);

  Object* m_self = nullptr;
  RoutineState* m_state = nullptr;  // Owns the frame that this promise is a part of.
};

}  // namespace engine
