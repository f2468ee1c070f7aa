/*
 * Starts a run, steps its frames and takes it apart again. Systems hang their work on phases with
 * `Hook`, and each `Step` sets the clock first and then runs the phases in their fixed order, with
 * sweeps of destroyed objects between some of them. State made through `Slot` registers itself
 * with `AtEnd`, and the destructor drops it.
 */
#include "engine/core/runtime.h"

#include "engine/core/classes.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)) {
  if (current) throw Error("Another runtime is still running");
  RegisterCoreClasses();
  // Must come before the first `Slot`, which registers with `Current()`.
  current = this;
  detail::OpenLog();
  Slot<Clock>();
}

Runtime::~Runtime() {
  m_ending = true;
  Run(Phase::Quit);
  Run(Phase::Shutdown);
  detail::SweepObjects();
  detail::CloseLog();
  m_hooks = {};

  // Objects go first: their destructors give back what they hold in the systems, such as a texture's memory.
  detail::FreeAllObjects();
  // Last made, first dropped. Each entry is removed before it is called, so a slot that a
  // destructor makes anew adds its own entry and is dropped by this same loop.
  while (!m_drops.empty()) {
    const auto drop = m_drops.back();
    m_drops.pop_back();
    drop();
    detail::FreeAllObjects();
  }
  // Cleared last, because the destructors above may still ask for a slot.
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw Error("No runtime is running");
  return *current;
}

bool Runtime::IsRunning() {
  return current != nullptr;
}

void Runtime::Step() {
  Step(m_options.frameSeconds > 0 ? m_options.frameSeconds : Slot<Clock>().MeasureFrame());
}

void Runtime::Step(double seconds) {
  Clock& clock = Slot<Clock>();
  clock.BeginFrame(seconds);
  detail::DeliverLinesOfOtherThreads();

  for (Phase phase : {Phase::PhoneMessages, Phase::WebRequests, Phase::Input, Phase::Loading, Phase::Start})
    Run(phase);
  // Runs no step, one or several, depending on how far time has moved. The final call, which
  // returns false, also clears `inFixedStep`, so later phases see the frame's own length in
  // `Time::deltaTime`.
  while (clock.NextFixedStep()) {
    for (Phase phase : {Phase::FixedUpdate, Phase::Physics, Phase::AfterPhysics}) Run(phase);
  }
  for (Phase phase : {Phase::Touches, Phase::Update, Phase::DelayedCalls, Phase::Routines, Phase::Tweens,
                      Phase::Animation, Phase::LateUpdate, Phase::Layout}) {
    Run(phase);
  }
  detail::SweepObjects();
  Run(Phase::Render);
  Run(Phase::EndOfFrame);
  detail::SweepObjects();
  Run(Phase::Present);
}

void Runtime::Run(Phase phase) {
  const auto& hooks = m_hooks[static_cast<int>(phase)];
  for (std::size_t i = 0; i < hooks.size(); ++i) {  // By index: a hook may add another.
    Guarded("the frame loop", [&] { hooks[i](); });
  }
}

void Runtime::Hook(Phase phase, Action hook) {
  m_hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::RequestQuit(int exitCode) {
  if (!std::exchange(m_quitRequested, true)) m_exitCode = exitCode;
}

void Runtime::AtEnd(void (*drop)()) {
  m_drops.push_back(drop);
}

}  // namespace engine
