#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/tween/ease.h"

namespace engine {

/// How a tween repeats. Scenes store the numbers.
enum class LoopType {
  Restart = 0,
  Yoyo = 1,         ///< Every second loop plays backwards.
  Incremental = 2,  ///< Each loop goes on from where the last one ended. A sequence restarts instead.
};

inline constexpr int kEndlessLoops = -1;

/// Killing or completing the tweens of an object reaches one registry and leaves the other's running, so
/// that a drag and an effect on the same object do not stop each other.
enum class TweenRegistry { Main, Drag };

/// A change spread over time, made by one of the functions in `tweens.h`.
///
/// It plays by itself from the frame's next tween step, so it is set up right after it is made; start values
/// are read when its delay is over. It is killed when its target, its id object or its owner is gone. A
/// reference stays usable after the end, and a routine can `co_await` it until it is complete or killed.
class Tween : public Operation {
 public:
  Ref<Tween> SetEase(Ease ease);
  Ref<Tween> SetDelay(float seconds);
  /// Plays `count` times in all, or `kEndlessLoops`.
  Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
  /// Ignores the time scale.
  Ref<Tween> SetUnscaledTime(bool unscaled = true);
  /// Takes the end value as an offset from the start value.
  Ref<Tween> SetRelative(bool relative = true);
  /// Stays in its registry when complete, where it can be restarted, until it is killed.
  Ref<Tween> KeepAfterCompletion(bool keep = true);
  Ref<Tween> SetRegistry(TweenRegistry registry);

  /// What `tween::Kill` and `tween::Complete` find it by, besides its target.
  Ref<Tween> SetId(const Ref<Object>& id);
  Ref<Tween> SetId(std::string id);
  /// Only for a tween that was made without one: a sequence or a `tween::Value`.
  Ref<Tween> SetTarget(const Ref<Object>& target);
  /// Makes it end with `owner`, without being found by it.
  Ref<Tween> SetOwner(const Ref<Object>& owner);

  /// Both add a subscriber. A killed tween does not complete.
  Ref<Tween> OnUpdate(const Action& callback);
  Ref<Tween> OnComplete(const Action& callback);

  void Pause() { m_paused = true; }
  void Play() { m_paused = false; }
  /// Plays again from the start values, without the delay. Nothing once it has been killed.
  void Restart();
  /// Jumps to the end, with all callbacks on the way. An endless tween goes on.
  void Complete();
  /// Stops it for good, where it is or, with `complete`, at its end.
  void Kill(bool complete = false);

  /// Not killed yet; completion kills unless the tween is kept.
  bool isActive() const { return !m_killed && !IsOrphaned(); }
  bool isPlaying() const { return isActive() && !m_paused && !m_complete; }
  bool isComplete() const { return m_complete; }
  bool isDone() const override { return m_complete || !isActive(); }
  float progress() const override;
  /// Of one loop, in seconds.
  float duration() const { return m_duration; }

  static void Describe(ClassBuilder<Tween>& type);

 protected:
  Tween(const Object* target, float duration, Ease ease);

  /// Reads the start values.
  virtual void Begin() {}
  /// Puts things as they are at `progress`, which is 0 at the start and 1 at the end. While `rewinding`, no
  /// callback is due.
  virtual void Show(float progress, bool rewinding) = 0;
  /// The loop before has been shown to its end, and another is about to start from the beginning.
  virtual void StartOver() {}
  virtual bool CanIncrement() const { return true; }

  virtual bool IsOrphaned() const;
  virtual bool Concerns(const Object& targetOrId) const;

  bool isRelative() const { return m_relative; }
  const WeakRef<Object>& target() const { return m_target; }

 private:
  friend class TweenSequence;
  friend class TweenPlayer;

  /// Seconds of all loops together, without the delay.
  double Length() const;
  bool IsBackwards(std::int64_t loop) const { return m_loopType == LoopType::Yoyo && loop % 2 == 1; }

  void Advance(double seconds);
  /// Moves to `time` seconds after the delay, through the ends of the loops in between. True at the end.
  bool Seek(double time, bool rewinding);
  void ShowLoop(std::int64_t loop, float fraction, bool rewinding);
  void PlayTo(double time);
  void Notify(const Action& callback, const char* name);

  WeakRef<Object> m_target;
  WeakRef<Object> m_id;
  WeakRef<Object> m_owner;
  std::string m_textId;
  Action m_onUpdate;
  Action m_onComplete;

  float m_duration;
  float m_delay = 0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  Ease m_ease;
  TweenRegistry m_registry = TweenRegistry::Main;
  bool m_unscaled = false;
  bool m_relative = false;
  bool m_keep = false;

  double m_elapsed = 0;  ///< Including the delay.
  std::int64_t m_loop = 0;
  bool m_begun = false;
  bool m_paused = false;
  bool m_complete = false;
  bool m_killed = false;
  bool m_nested = false;  ///< A sequence plays it.
  bool m_seeking = false;
};

/// Tweens, waits and callbacks on one time line: `tween::Sequence()->Append(a)->Join(b)->OnComplete(f)`.
///
/// It takes over the tweens that it is given, with their eases, delays, loops and callbacks. It is found by
/// their targets and ids too, and is killed when all of their targets are gone.
class TweenSequence final : public Tween {
 public:
  /// Plays only when it is made by `tween::Sequence`.
  TweenSequence() : Tween(nullptr, 0, Ease::Linear) {}

  /// After everything so far.
  Ref<TweenSequence> Append(const Ref<Tween>& tween);
  /// Starts together with what was appended last.
  Ref<TweenSequence> Join(const Ref<Tween>& tween);
  Ref<TweenSequence> AppendInterval(float seconds);
  Ref<TweenSequence> AppendCallback(const Action& callback);

  static void Describe(ClassBuilder<TweenSequence>& type);

 private:
  struct Step {
    double start = 0;
    Ref<Tween> tween;  ///< Empty for a callback.
    Action callback;
    bool passed = false;  ///< The time line is at its end or beyond.
    bool entered = false;
  };

  void Insert(double start, const Ref<Tween>& tween);
  bool Holds(const Tween& tween) const;
  void Show(float progress, bool rewinding) override;
  void ShowStep(Step& step, double time, bool backwards, bool rewinding);
  void StartOver() override;
  bool CanIncrement() const override { return false; }
  bool IsOrphaned() const override;
  bool Concerns(const Object& targetOrId) const override;

  std::vector<Step> m_steps;
  double m_lastStart = 0;
  double m_shownTime = 0;
};

namespace tween {

Ref<TweenSequence> Sequence();

/// Kills the tweens that have the object as their target or their id, and answers how many there were.
int Kill(const Ref<Object>& targetOrId, bool complete = false, TweenRegistry registry = TweenRegistry::Main);
int Kill(const std::string& id, bool complete = false, TweenRegistry registry = TweenRegistry::Main);

/// Completes them instead.
int Complete(const Ref<Object>& targetOrId, TweenRegistry registry = TweenRegistry::Main);
int Complete(const std::string& id, TweenRegistry registry = TweenRegistry::Main);

/// Whether one of them is playing.
bool IsTweening(const Ref<Object>& targetOrId, TweenRegistry registry = TweenRegistry::Main);

/// The active tweens of both registries; a sequence counts as one.
int ActiveCount();

}  // namespace tween
}  // namespace engine
