#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The slot that drives components through the frame. Other modules need only the two functions below it.
class World {
 public:
  World();

  /// A component that has been enabled: its `Start` comes first, then the update passes.
  void Enlist(Component& component);
  void Delist(Component& component);
  void LeavePass(Component& component, Component::Pass pass, int newPlace);

  void AddRoutine(Ref<RoutineState> routine) { m_routines.push_back(std::move(routine)); }

  struct DelayedCall {
    WeakRef<Component> owner;
    std::string method;  ///< Empty when `action` is what to call.
    Action action;
    double due = 0;
    std::optional<float> interval;
  };
  std::vector<DelayedCall>& delayedCalls() { return m_delayedCalls; }

  void TellFocus(bool hasFocus);
  void TellPause(bool isPaused);

 private:
  /// Components leave by nulling their place, so that they can do so in the middle of the pass.
  struct PassList {
    std::vector<Component*> components;
    bool hasGaps = false;
  };

  void RunStarts();
  template <void (Component::*Hook)()>
  void RunPass(Component::Pass pass, const char* entry);
  void RunDelayedCalls();
  void RunRoutines(RoutineState::Moment moment);
  template <class Call>
  void TellEveryone(const char* entry, Call call);

  std::vector<Ref<Component>> m_unstarted;
  PassList m_passes[Component::kPassCount];
  std::vector<Ref<RoutineState>> m_routines;
  std::vector<DelayedCall> m_delayedCalls;
};

/// Calls `OnApplicationFocus` everywhere.
void NotifyApplicationFocus(bool hasFocus);
/// Calls `OnApplicationPause` everywhere.
void NotifyApplicationPause(bool isPaused);

}  // namespace engine
