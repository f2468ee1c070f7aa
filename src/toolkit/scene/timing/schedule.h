#pragma once

#include "foundation/delegates.h"
#include "foundation/singleton.h"

namespace playpen {

/// What timers and timed actions share. They count in fixed steps, and end with their object.
class TimedStepper : public Component {
 public:
  float time = 0;
  float delayTime = 0;  ///< Seconds before anything is called.
  bool pause = false;
  ED_Void_F step;

  bool Run() const { return m_run; }
  /// Stopping destroys the component.
  void SetRun(bool run);

  static void Describe(ClassBuilder<TimedStepper>& type);

 protected:
  virtual void Advance(float seconds) = 0;
  virtual void Unregister() = 0;
  /// An error is logged, so that the stepper still comes to its end.
  void CallStep();

 private:
  void FixedUpdate() final;

  bool m_run = false;
};

/// A timer. It calls `step` with `time`, in seconds, from the second fixed step after its delay on.
class Schedule : public TimedStepper {
 public:
  float interval = 0;  ///< Seconds between calls; set to the fixed step in the first frame.
  bool exeOnce = false;

  static Ref<Schedule> schedule(const Ref<GameObject>& object, const ED_Void_F& handler, float delay = 0);
  static Ref<Schedule> scheduleOnce(const Ref<GameObject>& object, const ED_Void_F& handler, float delay);
  static void stopAllSchedule(const Ref<GameObject>& object);
  /// A timer has its object's name, so this stops all or none.
  static void stopScheduleByName(const Ref<GameObject>& object, const std::string& name);
  static void pauseAllSchedule(const Ref<GameObject>& object);
  static void resumeAllAction(const Ref<GameObject>& object);

  static void Describe(ClassBuilder<Schedule>& type);

 private:
  void Start() override;
  void Advance(float seconds) override;
  void Unregister() override;

  float subTime = 0;  ///< Since the last call.
};

/// A timed action. It calls `step` with `time` running from 0 to 1, and one step later `overCall`.
class QVAction : public TimedStepper {
 public:
  float duration = 1;
  ED_Void overCall;

  static Ref<QVAction> runAction(const Ref<GameObject>& object, const ED_Void_F& handler, float duration,
                                 float delay = 0);
  static void stopAllAction(const Ref<GameObject>& object);
  /// An action has its object's name, so this stops all or none.
  static void stopActionByName(const Ref<GameObject>& object, const std::string& name);
  static void pauseAllAction(const Ref<GameObject>& object);
  static void resumeAllAction(const Ref<GameObject>& object);

  static void Describe(ClassBuilder<QVAction>& type);

 private:
  void Start() override;
  void Advance(float seconds) override;
  void Unregister() override;

  float calcDelay = 0;  ///< How much of the delay has passed.
};

struct ScheduleInfo {
  std::string targetName;
  float time = 0;
  float interval = 0;
  Ref<Schedule> schedule;
};

struct ActionInfo {
  std::string targetName;
  float time = 0;
  float duration = 0;
  Ref<QVAction> action;
};

/// Lists the running timers and actions, for inspection. They work without one, but log that it is missing.
class Scheduler : public PrefabSingleton<Scheduler> {
 public:
  std::vector<ScheduleInfo> scheduleList;
  std::vector<ActionInfo> actionList;

  void Add(Schedule& schedule);
  void Add(QVAction& action);
  void Remove(const Schedule& schedule);
  void Remove(const QVAction& action);

 private:
  void Update() override;
};

}  // namespace playpen
