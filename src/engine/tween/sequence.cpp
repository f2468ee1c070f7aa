/*
 * Plays tweens and callbacks as steps on one timeline. Adding a step records its start and
 * stretches the duration; after that Show turns the sequence's progress into a time and seeks the
 * steps that this time touches. Each step remembers whether it was entered and passed, and
 * together with the last shown time this decides what runs. StartOver clears that memory before
 * another loop.
 */
#include <algorithm>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/tween_player.h"

namespace engine {

Ref<TweenSequence> TweenSequence::Append(const Ref<Tween>& tween) {
  // The new step starts where the sequence ends so far, and later joins share that start.
  // Appending 2 and 3 seconds and then joining 1 second gives starts 0, 2 and 2 and a duration of
  // 5.
  m_lastStart = m_duration;
  return Join(tween);
}

Ref<TweenSequence> TweenSequence::Join(const Ref<Tween>& tween) {
  if (!tween) return this;
  const auto inner = tween.As<TweenSequence>();
  // A sequence that held itself, directly or through an inner one, would send the recursive walks
  // over its steps round without end.
  if (m_begun || tween->m_begun || tween->m_nested || tween == this || (inner && inner->Holds(*this))) {
    Log::Error("A tween can join one sequence, and only before either has started");
  } else {
    // The sequence seeks its steps directly and so bypasses their own delay, which is therefore
    // added to the start.
    Insert(m_lastStart + tween->m_delay, tween);
  }
  return this;
}

Ref<TweenSequence> TweenSequence::AppendInterval(float seconds) {
  m_lastStart = m_duration;
  if (seconds > 0) m_duration += seconds;
  return this;
}

Ref<TweenSequence> TweenSequence::AppendCallback(const Action& callback) {
  m_lastStart = m_duration;
  if (m_begun) {
    Log::Error("A callback cannot join a sequence that has started");
  } else {
    m_steps.push_back({.start = m_lastStart, .callback = callback});
  }
  return this;
}

void TweenSequence::Insert(double start, const Ref<Tween>& tween) {
  // An endless length is infinite and would make the whole sequence infinite.
  if (tween->m_loops == kEndlessLoops) {
    Log::Warning("An endless tween plays once inside a sequence");
    tween->m_loops = 1;
  }
  tween->m_nested = true;
  m_steps.push_back({.start = start, .tween = tween});
  m_duration = std::max(m_duration, static_cast<float>(start + tween->Length()));
}

bool TweenSequence::Holds(const Tween& tween) const {
  return std::any_of(m_steps.begin(), m_steps.end(), [&](const Step& step) {
    const auto inner = step.tween.As<TweenSequence>();
    return step.tween == &tween || (inner && inner->Holds(tween));
  });
}

void TweenSequence::Show(float progress, bool rewinding) {
  // Clamped because elastic and back eases leave the range 0 to 1.
  const double time = double{Clamp01(progress)} * m_duration;
  const bool backwards = time < std::exchange(m_shownTime, time);
  // Going backwards, the steps run last to first, so where two steps change the same value the
  // earlier one is written last. A callback may kill the sequence, hence the check at each turn.
  for (std::size_t i = 0; i < m_steps.size() && !m_killed; ++i) {
    ShowStep(m_steps[backwards ? m_steps.size() - 1 - i : i], time, backwards, rewinding);
  }
}

void TweenSequence::ShowStep(Step& step, double time, bool backwards, bool rewinding) {
  const double length = step.tween ? step.tween->Length() : 0;
  const bool entered = time + kTweenTolerance >= step.start;
  const bool passed = time + kTweenTolerance >= step.start + length;
  const bool wasEntered = std::exchange(step.entered, entered);
  const bool wasPassed = std::exchange(step.passed, passed);
  // Skips steps still ahead or already finished. A step crossed whole in one frame is still shown:
  // with start 1 and length 0.5, going from 0.9 to 2 shows its end.
  if ((!entered && !wasEntered) || (passed && wasPassed)) return;

  if (!step.tween) {
    // A backward pass only resets the flags, so the callback can run again on the next way
    // forward.
    if (!rewinding && !backwards) Notify(step.callback, "a sequence's callback");
    return;
  }
  Tween& tween = *step.tween;
  if (!tween.isActive()) return;
  // Seeking avoids the kill that follows a normal completion, so the tween can play again in the
  // next loop.
  tween.Seek(passed ? length : std::max(time - step.start, 0.0), rewinding || backwards);
  tween.m_complete = passed;
  if (rewinding) return;
  Notify(tween.m_onUpdate, "a tween's update callback");
  if (passed) Notify(tween.m_onComplete, "a tween's completion callback");
}

void TweenSequence::StartOver() {
  for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
    // Steps not yet entered are left alone, because seeking one would begin it and read its start
    // values too early.
    if (step->entered && step->tween && step->tween->isActive()) {
      step->tween->Seek(0, true);
      step->tween->StartOver();
    }
    step->entered = false;
    step->passed = false;
  }
  m_shownTime = 0;
}

bool TweenSequence::IsOrphaned() const {
  if (Tween::IsOrphaned()) return true;
  bool lostOne = false;
  for (const Step& step : m_steps) {
    if (!step.tween) continue;
    if (!step.tween->IsOrphaned()) return false;
    lostOne = true;
  }
  // One living tween keeps the sequence going; callbacks do not count, so a sequence of callbacks
  // alone is not orphaned by its steps.
  return lostOne;
}

bool TweenSequence::Concerns(const Object& targetOrId) const {
  return Tween::Concerns(targetOrId) || std::any_of(m_steps.begin(), m_steps.end(), [&](const Step& step) {
           return step.tween && step.tween->Concerns(targetOrId);
         });
}

void TweenSequence::Describe(ClassBuilder<TweenSequence>& type) {
  type.Method("Append", &TweenSequence::Append)
      .Method("Join", &TweenSequence::Join)
      .Method("AppendInterval", &TweenSequence::AppendInterval)
      .Method("AppendCallback", &TweenSequence::AppendCallback);
}

}  // namespace engine
