/*
 * Keeps a player's time in a clip and puts the pose of that time on an object. Advance moves the
 * time and collects the events passed; Sample wraps the time, finds the targets of tracks when
 * needed and applies the tracks to them.
 */
#include "engine/animation/clip_state.h"

#include <cmath>

#include "engine/core/clock.h"

namespace engine {

ClipState::ClipState(Ref<Clip> clip) : m_clip(std::move(clip)), m_bindings(m_clip->tracks().size()) {
  SetName(m_clip->name());
}

void ClipState::SetTime(float seconds) {
  m_time = std::isfinite(seconds) ? seconds : 0;
  m_justSet = true;
}

float ClipState::normalizedTime() const {
  return m_clip->length() > 0 ? static_cast<float>(m_time / m_clip->length()) : 1;
}

void ClipState::Advance(double seconds, std::vector<ClipEvent>& due) {
  if (seconds == 0 || !std::isfinite(seconds)) return;
  // A time just set counts as not yet passed, so an event at that very time is sent. After a
  // forward step, events up to a tolerance past the time are already collected, and beginning
  // there avoids sending one twice.
  const double from = m_time + (std::exchange(m_justSet, false) ? -Clock::kTolerance : Clock::kTolerance);
  m_time += seconds;
  // Summed frames fall a hair short of a round length.
  const bool almostAtEnd = !hasReachedEnd() && m_time + Clock::kTolerance >= m_clip->length();
  // Makes hasReachedEnd true in this step; only the first end is rounded to.
  if (seconds > 0 && almostAtEnd) m_time = m_clip->length();
  if (seconds > 0) m_clip->CollectEvents(from, m_time + Clock::kTolerance, due);
}

void ClipState::Sample(const GameObject& root) {
  const float time = WrapTime(m_time, m_clip->length(), m_clip->wrapMode);
  for (std::size_t i = 0; i < m_bindings.size(); ++i) {
    const ClipTrack& track = m_clip->tracks()[i];
    Binding& binding = m_bindings[i];
    // Looked up on first use, and again once the target is gone.
    if (!binding.target) binding.target = track.FindTarget(root);
    if (binding.target) {
      track.Apply(*binding.target.get(), time);
    } else if (!std::exchange(binding.reported, true)) {
      Log::Error("The clip \"{}\" animates {}, which \"{}\" lacks", name(), track.DescribeTarget(),
                 root.name());
    }
  }
}

void ClipState::Describe(ClassBuilder<ClipState>& type) {
  type.Field("enabled", &ClipState::enabled, kScript)
      .Property("clip", &ClipState::clip)
      .Property("time", &ClipState::time, &ClipState::SetTime)
      .Property("normalizedTime", &ClipState::normalizedTime, &ClipState::SetNormalizedTime);
}

}  // namespace engine
