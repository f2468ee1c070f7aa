/*
 * Carries a component from waking to destruction, and gives it routines and delayed calls.
 * `Refresh` compares the flags with what the hooks were last told and makes up the difference;
 * `SetEnabled` and `Finish` both change a flag and then call it. Routines are listed here as well
 * as handed to the `World`, so that the component can stop them, while delayed calls sit only in
 * the `World`'s list, tied to the component by `owner`. Searches are passed on to the game object.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/search_members.h"
#include "engine/scene/world.h"

namespace engine {

Ref<Transform> Component::transform() const {
  return gameObject()->transform();
}

const std::string& Component::name() const {
  return m_gameObject ? m_gameObject.get()->name() : Object::name();
}

void Component::SetName(std::string name) {
  gameObject()->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
  m_enabled = enabled;
  Refresh();
}

void Component::Refresh() {
  // Asked again after `Awake`, which may have changed anything.
  const auto isActive = [this] {
    // Once finished, a component counts as inactive whatever its object says, which is how
    // `Finish` makes `Refresh` disable it.
    return !m_finished && m_gameObject && m_gameObject.get()->activeInHierarchy();
  };
  // The flag is set before the hook runs, so an `Awake` that calls `SetEnabled` and so comes back
  // here is not woken twice.
  if (isActive() && !std::exchange(m_awake, true)) Guarded(*this, "Awake", [this] { Awake(); });

  const bool running = m_enabled && isActive();
  // Also updated before the hooks: if `OnEnable` calls `SetEnabled(false)`, the nested call
  // delists and runs `OnDisable`, and the outer one has nothing left to undo.
  if (running != std::exchange(m_running, running)) {
    if (running) {
      Slot<World>().Enlist(*this);
      Guarded(*this, "OnEnable", [this] { OnEnable(); });
    } else {
      Slot<World>().Delist(*this);
      Guarded(*this, "OnDisable", [this] { OnDisable(); });
    }
  }
  if (!isActive()) StopAllRoutines();
}

void Component::Finish() {
  if (std::exchange(m_finished, true)) return;
  // `m_finished` is already set, so this can only disable: `OnDisable` comes before `OnDestroy`.
  Refresh();
  if (m_awake) Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
}

void Component::Dismantle() {
  Finish();
  if (m_gameObject) std::erase(m_gameObject.get()->m_components, this);
}

void Component::FixedUpdate() {
  Slot<World>().LeavePass(*this, kFixedUpdate, kHasNoHook);
}

void Component::Update() {
  Slot<World>().LeavePass(*this, kUpdate, kHasNoHook);
}

void Component::LateUpdate() {
  Slot<World>().LeavePass(*this, kLateUpdate, kHasNoHook);
}

Ref<RoutineState> Component::StartRoutine(const Routine& routine) {
  const Ref<RoutineState> state = routine;
  if (state->isStarted()) throw Error("The routine has already been started");
  if (m_finished || !gameObject()->activeInHierarchy()) {
    Log::Error("A routine cannot start on the inactive object \"{}\"", name());
    state->Stop();
    return state;
  }
  std::erase_if(m_routines, [](const Ref<RoutineState>& other) { return !other || other->isDone(); });
  // Listed before `Begin`, because the first step may already call `StopAllRoutines` or deactivate
  // the object, and must find the routine here.
  m_routines.push_back(state);
  Slot<World>().AddRoutine(state);
  state->Begin(*this);
  return state;
}

void Component::StopAllRoutines() {
  // The list is emptied before the first `Stop`, so code that leads back here cannot change what
  // the loop walks.
  for (const auto& routine : std::exchange(m_routines, {})) {
    if (routine) routine->Stop();
  }
}

void Component::Invoke(std::string method, float delay) {
  Slot<World>().delayedCalls().push_back(
      {.owner = this, .method = std::move(method), .due = Time::precise() + delay});
}

void Component::InvokeRepeating(std::string method, float delay, float interval) {
  Invoke(std::move(method), delay);
  // Relies on `Invoke` having just appended its entry at the back. The interval does not affect
  // the first call: with a delay of 2 and an interval of 5 it is due in 2 seconds.
  Slot<World>().delayedCalls().back().interval = interval;
}

void Component::InvokeAfter(float delay, Action action) {
  Slot<World>().delayedCalls().push_back(
      {.owner = this, .action = std::move(action), .due = Time::precise() + delay});
}

void Component::CancelInvoke() {
  for (auto& call : Slot<World>().delayedCalls()) {
    // Only the owner is cleared; the entry stays, so the list keeps its length and order.
    if (call.owner.get() == this) call.owner = {};
  }
}

void Component::CancelInvoke(std::string_view method) {
  for (auto& call : Slot<World>().delayedCalls()) {
    if (call.owner.get() == this && call.method == method) call.owner = {};
  }
}

bool Component::IsInvoking(std::string_view method) const {
  return std::ranges::any_of(Slot<World>().delayedCalls(), [&](const auto& call) {
    return call.owner.get() == this && call.method == method;
  });
}

Ref<Component> Component::FindComponent(const Class& type, Search search) const {
  return gameObject()->FindComponent(type, search);
}

std::vector<Ref<Component>> Component::FindComponents(const Class& type, Search search) const {
  return gameObject()->FindComponents(type, search);
}

void Component::Describe(ClassBuilder<Component>& type) {
  type.Property("enabled", &Component::enabled, &Component::SetEnabled, kSaved | kScript)
      .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
      .Property("gameObject", &Component::gameObject)
      .Property("transform", &Component::transform)
      .Method("StartRoutine", &Component::StartRoutine)
      .Method("StopAllRoutines", &Component::StopAllRoutines)
      .Method("InvokeAfter", &Component::InvokeAfter)
      .Method("CancelInvoke", [](Component& self) { self.CancelInvoke(); });
  DescribeSearches(type);
}

}  // namespace engine
