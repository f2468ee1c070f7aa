/*
 * Runs the life of a single tween: delay, loops, easing, callbacks and end. Advance adds time and,
 * once the delay is over, PlayTo seeks to the new place, notifies the callbacks and finishes the
 * tween. Seek turns a time into a loop and a fraction, and ShowLoop eases that fraction and passes
 * it to the subclass's Show. A tween nested in a sequence is sought by that sequence, and refuses
 * Restart and Complete.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/tween_player.h"

namespace engine {
namespace {

/// A frame that spans more loops than this plays only the last of them.
constexpr std::int64_t kMostLoopsInOneFrame = 256;

// Negative values become 0, and so does a NaN, because it fails the comparison.
float Seconds(float value) {
  return value > 0 ? value : 0;
}

}  // namespace

Tween::Tween(const Object* target, float duration, Ease ease)
    : m_target(target), m_duration(Seconds(duration)), m_ease(ease) {}

Ref<Tween> Tween::SetEase(Ease ease) {
  m_ease = ease;
  return this;
}

Ref<Tween> Tween::SetDelay(float seconds) {
  m_delay = Seconds(seconds);
  return this;
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
  // Negative counts mean endless, and 0 is raised to one loop.
  m_loops = count < 0 ? kEndlessLoops : std::max(count, 1);
  m_loopType = type == LoopType::Incremental && !CanIncrement() ? LoopType::Restart : type;
  return this;
}

Ref<Tween> Tween::SetUnscaledTime(bool unscaled) {
  m_unscaled = unscaled;
  return this;
}

Ref<Tween> Tween::SetRelative(bool relative) {
  m_relative = relative;
  return this;
}

Ref<Tween> Tween::KeepAfterCompletion(bool keep) {
  m_keep = keep;
  return this;
}

Ref<Tween> Tween::SetRegistry(TweenRegistry registry) {
  m_registry = registry;
  return this;
}

Ref<Tween> Tween::SetId(const Ref<Object>& id) {
  m_id = id;
  return this;
}

Ref<Tween> Tween::SetId(std::string id) {
  m_textId = std::move(id);
  return this;
}

Ref<Tween> Tween::SetTarget(const Ref<Object>& target) {
  // Fills in a target only where none was ever set; one that has since been destroyed counts as
  // expired and is not replaced.
  if (!m_target && !m_target.expired()) m_target = target;
  return this;
}

Ref<Tween> Tween::SetOwner(const Ref<Object>& owner) {
  m_owner = owner;
  return this;
}

Ref<Tween> Tween::OnUpdate(const Action& callback) {
  m_onUpdate.Add(callback);
  return this;
}

Ref<Tween> Tween::OnComplete(const Action& callback) {
  m_onComplete.Add(callback);
  return this;
}

void Tween::Restart() {
  // During a seek the loop counter is in use, so a restart from within it is refused.
  if (!isActive() || m_nested || m_seeking) return;
  if (m_begun) Seek(0, true);
  StartOver();
  // Starts just after the delay, which is not waited out again.
  m_elapsed = m_delay;
  m_complete = false;
  m_paused = false;
}

void Tween::Complete() {
  // An endless tween has no end to jump to.
  if (isDone() || m_nested || m_seeking || m_loops == kEndlessLoops) return;
  m_elapsed = m_delay + Length();
  PlayTo(Length());
}

void Tween::Kill(bool complete) {
  // Callbacks run by Complete may drop the last other reference, and the lines after it still use
  // the tween.
  const Ref<Tween> keptAlive = this;
  if (complete) Complete();
  m_killed = true;
  // A callback that holds a reference to its own tween would otherwise keep both alive.
  m_onUpdate.Clear();
  m_onComplete.Clear();
}

float Tween::progress() const {
  if (m_complete) return 1;
  // Counts over all loops: 3 seconds into 3 loops of 2 seconds is 0.5. An endless tween divides by
  // infinity and stays at 0.
  return m_duration > 0 ? Clamp01(static_cast<float>((m_elapsed - m_delay) / Length())) : 0;
}

bool Tween::IsOrphaned() const {
  // Expired is not the same as unset: a tween that never had a target, id or owner is not orphaned
  // by lacking it.
  return m_target.expired() || m_id.expired() || m_owner.expired();
}

bool Tween::Concerns(const Object& targetOrId) const {
  return m_target.get() == &targetOrId || m_id.get() == &targetOrId;
}

double Tween::Length() const {
  return m_loops == kEndlessLoops ? std::numeric_limits<double>::infinity() : double{m_duration} * m_loops;
}

void Tween::Advance(double seconds) {
  m_elapsed += seconds;
  // Time beyond the delay is not lost: with a delay of 1 and 1.2 elapsed, play starts at 0.2.
  if (m_elapsed + kTweenTolerance >= m_delay) PlayTo(std::max(m_elapsed - m_delay, 0.0));
}

void Tween::PlayTo(double time) {
  const Ref<Tween> keptAlive = this;
  bool atEnd = false;
  // A failing tween is killed without completing.
  if (!Guarded("a tween", [&] { atEnd = Seek(time, false); })) return Kill();
  Notify(m_onUpdate, "a tween's update callback");
  // The update callback may itself have completed or killed the tween, and completion must not be
  // announced twice.
  if (!atEnd || m_complete || m_killed) return;

  m_complete = true;
  // Copied first because Kill clears the callbacks. Killing before notifying means the callback
  // already finds the tween finished.
  const Action onComplete = m_onComplete;
  if (!m_keep) Kill();
  Notify(onComplete, "a tween's completion callback");
}

void Tween::Notify(const Action& callback, const char* name) {
  if (callback) Guarded(name, callback);
}

bool Tween::Seek(double time, bool rewinding) {
  // Begin waits for the first seek, so start values are read after the delay and not when the
  // tween was made.
  if (!std::exchange(m_begun, true)) Begin();

  const bool atEnd = time + kTweenTolerance >= Length();
  std::int64_t loop = m_loop + 1;  // An endless tween without a duration plays once a frame.
  float fraction = 1;
  if (atEnd) {
    loop = m_loops - 1;
  } else if (m_duration > 0) {
    // With a duration of 2, time 5 falls in loop 2 at fraction 0.5.
    loop = static_cast<std::int64_t>(time / m_duration);
    fraction = static_cast<float>(time / m_duration - static_cast<double>(loop));
  }
  // Comes after the end check because a tween without a duration is at its end even at time 0, yet
  // must rewind to its start.
  if (rewinding && time <= 0) {
    loop = 0;
    fraction = 0;
  }

  m_seeking = true;
  // Loops skipped within one frame are each shown at their end, so a sequence does not miss the
  // steps in them. Going from loop 0 to 2 shows the ends of 0 and 1 first.
  for (m_loop = std::max(m_loop, loop - kMostLoopsInOneFrame); m_loop < loop && !m_killed; ++m_loop) {
    ShowLoop(m_loop, 1, rewinding);
    if (m_loopType == LoopType::Restart && !m_killed) StartOver();
  }
  m_loop = loop;
  if (!m_killed) ShowLoop(loop, fraction, rewinding);
  m_seeking = false;
  return atEnd;
}

void Tween::ShowLoop(std::int64_t loop, float fraction, bool rewinding) {
  // A backward loop flips the fraction before easing, so it retraces the same curve: 0.25 is shown
  // as 0.75.
  const float eased = tween::Evaluate(m_ease, IsBackwards(loop) ? 1 - fraction : fraction);
  // Incremental loops carry on from the last end: loop 2 at an eased 0.5 shows 2.5, which an
  // unclamped blend takes past the end value.
  Show(m_loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased, rewinding);
}

void Tween::Describe(ClassBuilder<Tween>& type) {
  type.Method("SetEase", &Tween::SetEase)
      .Method("SetDelay", &Tween::SetDelay)
      .Method("SetLoops", &Tween::SetLoops)
      .Defaults({LoopType::Restart})
      .Method("SetUnscaledTime", &Tween::SetUnscaledTime)
      .Defaults({true})
      .Method("SetRelative", &Tween::SetRelative)
      .Defaults({true})
      .Method("KeepAfterCompletion", &Tween::KeepAfterCompletion)
      .Defaults({true})
      .Method("SetRegistry", &Tween::SetRegistry)
      .Method("SetId", [](Tween& self, Ref<Object> id) { return self.SetId(id); })
      .Method("SetId", [](Tween& self, std::string id) { return self.SetId(std::move(id)); })
      .Method("SetTarget", &Tween::SetTarget)
      .Method("SetOwner", &Tween::SetOwner)
      .Method("OnUpdate", &Tween::OnUpdate)
      .Method("OnComplete", &Tween::OnComplete)
      .Method("Pause", &Tween::Pause)
      .Method("Play", &Tween::Play)
      .Method("Restart", &Tween::Restart)
      .Method("Complete", &Tween::Complete)
      .Method("Kill", &Tween::Kill)
      .Defaults({false})
      .Property("isActive", &Tween::isActive)
      .Property("isPlaying", &Tween::isPlaying)
      .Property("isComplete", &Tween::isComplete)
      .Property("duration", &Tween::duration);
}

}  // namespace engine
