/*
 * Plays named clips through one ClipState each. Play enables the chosen state and rewinds the
 * others; Animate then advances and samples the enabled ones, and rewinds a Once clip at its end.
 * Time and the enabled flag live in the states, and the player keeps no record of a current clip.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

namespace engine {
namespace {

// SetTime also marks the time as just set, so an event at 0 is sent again on the next run.
void Rewind(ClipState& state) {
  state.enabled = false;
  state.SetTime(0);
}

}  // namespace

std::vector<Ref<Clip>> ClipPlayer::clips() const {
  std::vector<Ref<Clip>> clips;
  for (const Ref<ClipState>& state : m_states) clips.push_back(state->clip());
  return clips;
}

// New states start disabled at time 0, so whatever was playing stops, even if its clip is in the
// new list.
void ClipPlayer::SetClips(const std::vector<Ref<Clip>>& clips) {
  m_states.clear();
  for (const Ref<Clip>& clip : clips) {
    if (clip) m_states.push_back(New<ClipState>(clip));
  }
}

Ref<Clip> ClipPlayer::GetClip(std::string_view name) const {
  const Ref<ClipState> state = GetState(name);
  return state ? state->clip() : nullptr;
}

Ref<ClipState> ClipPlayer::GetState(std::string_view name) const {
  for (const Ref<ClipState>& state : m_states) {
    if (state->name() == name) return state;
  }
  return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
  const Ref<ClipState> chosen = GetState(name);
  if (!chosen) {
    Log::Error("\"{}\" has no clip \"{}\" to play", this->name(), name);
    return false;
  }
  for (const Ref<ClipState>& state : m_states) {
    if (state != chosen) Rewind(*state);
  }
  // Its time is left alone, so playing a clip that already plays does not restart it.
  chosen->enabled = true;
  return true;
}

void ClipPlayer::Stop() {
  for (const Ref<ClipState>& state : m_states) Rewind(*state);
}

void ClipPlayer::Stop(std::string_view name) {
  if (const Ref<ClipState> state = GetState(name)) Rewind(*state);
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(m_states.begin(), m_states.end(),
                     [](const Ref<ClipState>& state) { return state->enabled; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const Ref<ClipState> state = GetState(name);
  return state && state->enabled;
}

void ClipPlayer::Start() {
  // A clip that a script has started before this is left playing.
  if (playOnStart && !m_states.empty() && !isPlaying()) Play(m_states.front()->name());
}

void ClipPlayer::Animate(float seconds, std::vector<ClipEvent>& due) {
  // By index: a child that a track activates may give this player other clips.
  for (std::size_t i = 0; i < m_states.size(); ++i) {
    // The copy keeps the state alive if SetClips empties the list during sampling.
    const Ref<ClipState> state = m_states[i];
    if (!state->enabled) continue;
    state->Advance(seconds, due);
    state->Sample(*gameObject());
    // Sampling came first, so the object stays in the end pose after the rewind. A step of 0, as
    // from Sample, stops nothing.
    if (seconds > 0 && state->clip()->wrapMode == WrapMode::Once && state->hasReachedEnd()) Rewind(*state);
  }
}

void ClipPlayer::Describe(ClassBuilder<ClipPlayer>& type) {
  type.Property("clips", &ClipPlayer::clips, &ClipPlayer::SetClips, kSaved | kScript)
      .Field("playOnStart", &ClipPlayer::playOnStart)
      .Property("isPlaying", &ClipPlayer::isPlaying)
      .Method("GetClip", &ClipPlayer::GetClip)
      .Method("GetState", &ClipPlayer::GetState)
      .Method("Play", &ClipPlayer::Play)
      .Method("Stop", [](ClipPlayer& self) { self.Stop(); })
      .Method("Stop", [](ClipPlayer& self, std::string_view name) { self.Stop(name); })
      .Method("IsPlaying", &ClipPlayer::IsPlaying)
      .Method("Sample", &ClipPlayer::Sample);
}

}  // namespace engine
