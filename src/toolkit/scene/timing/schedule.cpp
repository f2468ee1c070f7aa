/*
 * Runs handlers from timer components that are added to a game object and advance in the fixed
 * update. Schedule calls its handler over and over, or once, after a delay; QVAction calls it with
 * a progress that climbs towards 1 and then makes a closing call. Stopping a timer takes it off
 * the Scheduler and destroys it, so it cannot be started again, while a pause merely holds it. The
 * Scheduler does not drive the timers: it lists them and copies their times in its Update.
 */
#include "toolkit/scene/timing/schedule.h"

namespace playpen {
namespace {

// Each call adds another component, so one object can carry several timers. Callers set `exeOnce`
// or `duration` on the result right away, before the timer advances.
template <class T>
Ref<T> Launch(const Ref<GameObject>& object, const ED_Void_F& handler, float delay) {
  const Ref<T> stepper = object->AddComponent<T>();
  stepper->step = handler;
  stepper->delayTime = delay;
  stepper->SetRun(true);
  return stepper;
}

template <class T>
void StopAll(const Ref<GameObject>& object) {
  for (const auto& stepper : object->GetComponents<T>()) stepper->SetRun(false);
}

template <class T>
void PauseAll(const Ref<GameObject>& object, bool pause) {
  for (const auto& stepper : object->GetComponents<T>()) stepper->pause = pause;
}

}  // namespace

void TimedStepper::SetRun(bool run) {
  m_run = run;
  // A handler may stop its own timer, after which a one-shot Schedule stops it once more; the test
  // for doom makes that second call harmless.
  if (run || isDoomed()) return;
  Unregister();
  Destroy(this);
}

void TimedStepper::CallStep() {
  // What the handler gets depends on the timer: the running time in seconds from a Schedule, the
  // progress from a QVAction.
  engine::Guarded(*this, "step", [this] { step(time); });
}

void TimedStepper::FixedUpdate() {
  if (m_run && !pause) Advance(Time::fixedDeltaTime());
}

void TimedStepper::Describe(ClassBuilder<TimedStepper>& type) {
  type.Field("time", &TimedStepper::time, kSaved)
      .Field("delayTime", &TimedStepper::delayTime, kSaved)
      .Field("pause", &TimedStepper::pause, kSaved);
}

Ref<Schedule> Schedule::schedule(const Ref<GameObject>& object, const ED_Void_F& handler, float delay) {
  return Launch<Schedule>(object, handler, delay);
}

Ref<Schedule> Schedule::scheduleOnce(const Ref<GameObject>& object, const ED_Void_F& handler, float delay) {
  const auto timer = schedule(object, handler, delay);
  timer->exeOnce = true;
  return timer;
}

void Schedule::stopAllSchedule(const Ref<GameObject>& object) {
  StopAll<Schedule>(object);
}

void Schedule::stopScheduleByName(const Ref<GameObject>& object, const std::string& name) {
  // The name compared is that of the object, not of a timer, so a match stops all schedules on it.
  if (object->name() == name) stopAllSchedule(object);
}

void Schedule::pauseAllSchedule(const Ref<GameObject>& object) {
  PauseAll<Schedule>(object, true);
}

void Schedule::resumeAllAction(const Ref<GameObject>& object) {
  PauseAll<Schedule>(object, false);
  Log::Warning("you resume all shcedule {}", object->name());
}

void Schedule::Start() {
  // One fixed step, so after the delay the handler runs in every step unless the interval is
  // raised later. This overwrites an interval set before Start.
  interval = Time::fixedDeltaTime();
  if (const auto registry = Scheduler::Instance()) registry->Add(*this);
}

void Schedule::Advance(float seconds) {
  if (time >= delayTime) {
    // The time since the last call is tested before this step is added. With an interval of 0.05
    // and steps of 0.02 it grows to 0.02, 0.04 and 0.06, so the handler runs again in the third
    // step after a call.
    if (subTime >= interval) {
      subTime = 0;
      CallStep();
      if (exeOnce) {
        time = 0;
        SetRun(false);
      }
    }
    subTime += seconds;
  }
  time += seconds;
}

void Schedule::Unregister() {
  if (const auto registry = Scheduler::Instance()) registry->Remove(*this);
}

void Schedule::Describe(ClassBuilder<Schedule>& type) {
  type.Field("interval", &Schedule::interval, kSaved).Field("exeOnce", &Schedule::exeOnce, kSaved);
}

Ref<QVAction> QVAction::runAction(const Ref<GameObject>& object, const ED_Void_F& handler, float duration,
                                  float delay) {
  const auto action = Launch<QVAction>(object, handler, delay);
  action->duration = duration;
  return action;
}

void QVAction::stopAllAction(const Ref<GameObject>& object) {
  StopAll<QVAction>(object);
}

void QVAction::stopActionByName(const Ref<GameObject>& object, const std::string& name) {
  if (object->name() == name) stopAllAction(object);
}

void QVAction::pauseAllAction(const Ref<GameObject>& object) {
  PauseAll<QVAction>(object, true);
}

void QVAction::resumeAllAction(const Ref<GameObject>& object) {
  PauseAll<QVAction>(object, false);
}

void QVAction::Start() {
  if (const auto registry = Scheduler::Instance()) registry->Add(*this);
}

// The handler runs before the progress grows, so from 0 with steps of 0.25 and a duration of 1 it
// gets 0, 0.25, 0.5, 0.75 and 1. With steps of 0.4 it gets 0, 0.4 and 0.8 but not 1, so work that
// depends on the end belongs in `overCall`, which comes one step later.
void QVAction::Advance(float seconds) {
  if (calcDelay < delayTime) {
    calcDelay += seconds;
  } else if (time <= 1) {
    CallStep();
    time += seconds / duration;
  } else {
    engine::Guarded(*this, "overCall", overCall);
    time = 0;
    SetRun(false);
  }
}

void QVAction::Unregister() {
  if (const auto registry = Scheduler::Instance()) registry->Remove(*this);
}

void QVAction::Describe(ClassBuilder<QVAction>& type) {
  type.Field("duration", &QVAction::duration, kSaved);
}

void Scheduler::Add(Schedule& schedule) {
  scheduleList.push_back({schedule.name(), schedule.time, schedule.interval, &schedule});
}

void Scheduler::Add(QVAction& action) {
  actionList.push_back({action.name(), action.time, action.duration, &action});
}

void Scheduler::Remove(const Schedule& schedule) {
  // Compares addresses, since timers on the same object can share a name.
  std::erase_if(scheduleList, [&](const ScheduleInfo& info) { return info.schedule == &schedule; });
}

void Scheduler::Remove(const QVAction& action) {
  std::erase_if(actionList, [&](const ActionInfo& info) { return info.action == &action; });
}

void Scheduler::Update() {
  // Entries whose timer is gone must be dropped first, because the loops below read through the
  // pointers unchecked.
  std::erase_if(scheduleList, [](const ScheduleInfo& info) { return !info.schedule; });
  std::erase_if(actionList, [](const ActionInfo& info) { return !info.action; });
  for (ScheduleInfo& info : scheduleList) {
    info.time = info.schedule->time;
    info.interval = info.schedule->interval;
  }
  for (ActionInfo& info : actionList) info.time = info.action->time;
}

}  // namespace playpen
