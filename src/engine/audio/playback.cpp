/*
 * Takes one playing of a clip through its delay, start and end, with a clock of its own and, where
 * there is a speaker, a voice. The mixer drives it through `Advance` and holds a plain pointer to
 * it from constructor to destructor, so it must stay at one address.
 */
#include "engine/audio/playback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/audio/speaker.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace engine::audio {

Playback::Playback(Ref<AudioClip> clip, float delay, float volume, bool loop)
    : m_mixer(Slot<Mixer>()),
      m_clip(std::move(clip)),
      m_time(delay > 0 ? -delay : 0),
      m_volume(volume),
      m_loop(loop) {
  // A delay of 2 starts the clock at -2, and `Advance` begins the sound near 0. Without a delay it
  // begins here.
  if (m_time == 0) Begin();
  m_mixer.Add(*this);
}

Playback::~Playback() {
  m_mixer.Remove(*this);
}

float Playback::time() const {
  return m_finished ? 0 : static_cast<float>(std::max(m_time, 0.0));
}

void Playback::SetVolume(float volume) {
  m_volume = volume;
  if (m_voice) m_voice->SetVolume(volume);
}

void Playback::SetLoop(bool loop) {
  m_loop = loop;
  if (m_voice) m_voice->SetLoop(loop);
}

void Playback::SetPaused(bool paused) {
  // During the delay there is no voice; the flag alone halts the countdown, as `Advance` returns
  // early.
  if (std::exchange(m_paused, paused) == paused || !m_voice) return;
  if (paused) {
    m_voice->Pause();
  } else if (!m_voice->IsSpent()) {
    m_voice->Play();
  }
}

void Playback::Advance(double seconds) {
  if (!isPlaying()) return;
  m_time += seconds;
  if (!m_clip || HasEnded()) {
    m_finished = true;
    m_voice.reset();
  } else if (!m_begun) {
    if (m_time >= -Clock::kTolerance) Begin();
  } else if (m_loop) {
    // A clip of 2 s that reaches 2.5 s goes on at 0.5 s.
    m_time = std::fmod(m_time, m_clip->length());
  }
}

void Playback::Begin() {
  m_begun = true;
  // Drops any overshoot of the delay, because the voice starts at its first sample.
  m_time = 0;
  if (!m_mixer.speaker()) return;
  m_voice = std::make_unique<Voice>(m_mixer.speaker());
  m_voice->Queue(m_clip->Decoded());
  m_voice->SetVolume(m_volume);
  m_voice->SetLoop(m_loop);
  m_voice->Play();
}

bool Playback::HasEnded() const {
  if (!m_begun || m_loop) return false;
  // On a live device the voice decides, so that the tail is not cut off when the clock runs ahead
  // of the device. Otherwise the clock decides, which also works without a voice.
  return m_voice && m_mixer.followsDevice() ? m_voice->IsSpent()
                                            : m_time >= m_clip->length() - Clock::kTolerance;
}

}  // namespace engine::audio
