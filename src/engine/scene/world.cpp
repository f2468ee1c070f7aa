/*
 * Ties components, routines and delayed calls to the phases of the runtime's frame. An enlisted
 * component waits in `m_unstarted` until RunStarts has called its `Start`, and then takes a place
 * in the list of each update pass. The code called from here may change these lists while they are
 * being walked, so the loops go by index, a component that leaves a pass nulls its entry, and
 * erasing waits until no loop is using the list.
 */
#include "engine/scene/world.h"

#include "engine/scene/classes.h"

namespace engine {

World::World() {
  RegisterSceneClasses();

  using Moment = RoutineState::Moment;
  Runtime& runtime = Runtime::Current();
  // The hooks capture `this`, so the World has to stay at one address for as long as the runtime
  // can call them.
  runtime.Hook(Phase::Start, [this] { RunStarts(); });
  runtime.Hook(Phase::FixedUpdate,
               [this] { RunPass<&Component::FixedUpdate>(Component::kFixedUpdate, "FixedUpdate"); });
  runtime.Hook(Phase::AfterPhysics, [this] { RunRoutines(Moment::FixedStep); });
  runtime.Hook(Phase::Update, [this] { RunPass<&Component::Update>(Component::kUpdate, "Update"); });
  runtime.Hook(Phase::DelayedCalls, [this] { RunDelayedCalls(); });
  runtime.Hook(Phase::Routines, [this] { RunRoutines(Moment::Frame); });
  runtime.Hook(Phase::LateUpdate,
               [this] { RunPass<&Component::LateUpdate>(Component::kLateUpdate, "LateUpdate"); });
  runtime.Hook(Phase::EndOfFrame, [this] { RunRoutines(Moment::EndOfFrame); });
  runtime.Hook(Phase::Quit, [this] {
    TellEveryone("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
  });
}

void World::Enlist(Component& component) {
  if (!component.m_started) return m_unstarted.push_back(&component);

  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    // Any other value is left alone: an index means that the component is already listed, and a
    // different marker stored by LeavePass keeps it out of this pass.
    if (component.m_placeInPass[pass] != Component::kNotInPass) continue;
    auto& components = m_passes[pass].components;
    component.m_placeInPass[pass] = static_cast<int>(components.size());
    components.push_back(&component);
  }
}

void World::Delist(Component& component) {
  for (auto pass : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
    LeavePass(component, pass, Component::kNotInPass);
  }
}

void World::LeavePass(Component& component, Component::Pass pass, int newPlace) {
  int& place = component.m_placeInPass[pass];
  // A negative place has no entry to null, and then `newPlace` is not stored either.
  if (place < 0) return;
  m_passes[pass].components[std::exchange(place, newPlace)] = nullptr;
  m_passes[pass].hasGaps = true;
}

void World::RunStarts() {
  for (std::size_t i = 0; i < m_unstarted.size(); ++i) {  // By index: a `Start` may add components.
    const Ref<Component> component = m_unstarted[i];
    // The flag is set before `Start` runs, so a component listed twice starts once, and Enlist
    // then sends it to the passes instead of back to this list. One that is not running is dropped
    // with its flag unset, and needs another Enlist to get its `Start`.
    if (!component || !component->m_running || std::exchange(component->m_started, true)) continue;
    Guarded(*component, "Start", [&] { component->Start(); });
    if (component && component->m_running) Enlist(*component);
  }
  m_unstarted.clear();
}

template <void (Component::*Hook)()>
void World::RunPass(Component::Pass pass, const char* entry) {
  auto& [components, hasGaps] = m_passes[pass];
  // LeavePass finds an entry by its stored place, so closing the gaps means renumbering: [A, null,
  // C] becomes [A, C], and C's place goes from 2 to 1.
  if (std::exchange(hasGaps, false)) {
    std::erase(components, nullptr);
    for (std::size_t i = 0; i < components.size(); ++i)
      components[i]->m_placeInPass[pass] = static_cast<int>(i);
  }
  // Those who join during the pass wait for the next one.
  for (std::size_t i = 0, count = components.size(); i < count; ++i) {
    if (Component* component = components[i])
      Guarded(*component, entry, [component] { (component->*Hook)(); });
  }
}

void World::RunDelayedCalls() {
  for (std::size_t i = 0, count = m_delayedCalls.size(); i < count; ++i) {
    DelayedCall& scheduled = m_delayedCalls[i];
    if (!scheduled.owner || !Time::HasReached(scheduled.due)) continue;

    // A copy, because the callee may add calls, which can move the elements that `scheduled`
    // refers to.
    const DelayedCall call = scheduled;
    if (call.interval) {
      // Counted from the due time, not from now, so that lateness does not add up: due at 2.0 with
      // an interval of 0.5 and run at 2.1, the call is next due at 2.5. One that is several
      // intervals late catches up by one call per pass.
      scheduled.due += *call.interval;
    } else {
      scheduled.owner = {};
    }
    Component& owner = *call.owner.get();
    Guarded(owner, call.method.empty() ? "InvokeAfter" : call.method, [&] {
      if (call.method.empty()) return call.action();
      const Member* method = owner.GetClass().Find(call.method);
      if (!method || !method->isMethod()) throw Error("There is no such method to invoke");
      method->Call(SelfOf(owner));
    });
  }
  // Drops the calls made for the last time along with those whose owner is gone.
  std::erase_if(m_delayedCalls, [](const DelayedCall& call) { return !call.owner; });
}

void World::RunRoutines(RoutineState::Moment moment) {
  for (std::size_t i = 0, count = m_routines.size(); i < count; ++i) {
    // A routine added while another advances lies beyond `count`, and is first reached in a later
    // round.
    if (RoutineState* routine = m_routines[i].get()) routine->Advance(moment);
  }
  std::erase_if(m_routines, [](const Ref<RoutineState>& routine) { return !routine || routine->isDone(); });
}

template <class Call>
void World::TellEveryone(const char* entry, Call call) {
  for (const auto& component : FindComponentsInScenes(ClassOf<Component>())) {
    // An earlier callee may have destroyed this component. The test is `m_awake` and not
    // `m_running`, so a component that is not running can still be told.
    if (component && component->m_awake) Guarded(*component, entry, [&] { call(*component); });
  }
}

void World::TellFocus(bool hasFocus) {
  TellEveryone("OnApplicationFocus", [=](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void World::TellPause(bool isPaused) {
  TellEveryone("OnApplicationPause", [=](Component& component) { component.OnApplicationPause(isPaused); });
}

void NotifyApplicationFocus(bool hasFocus) {
  Slot<World>().TellFocus(hasFocus);
}

void NotifyApplicationPause(bool isPaused) {
  Slot<World>().TellPause(isPaused);
}

}  // namespace engine
