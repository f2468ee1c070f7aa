/*
 * Hands each written block to a single voice as a buffer of its own. Without a speaker there is no
 * voice, and the calls do nothing but remember the pause.
 */
#include "engine/audio/audio_stream.h"

#include "engine/audio/mixer.h"
#include "engine/audio/speaker.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

AudioStream::AudioStream(int sampleRate) : m_sampleRate(sampleRate) {
  if (const auto& speaker = Slot<audio::Mixer>().speaker()) m_voice = std::make_unique<audio::Voice>(speaker);
}

AudioStream::~AudioStream() = default;

void AudioStream::Write(std::span<const int16_t> samples) {
  if (!m_voice || samples.empty()) return;
  m_voice->Queue(std::make_shared<audio::Buffer>(Slot<audio::Mixer>().speaker(), samples, m_sampleRate));
  // Starts a voice that is new or has run dry; one that is playing is left alone.
  m_voice->Play();
  // A paused voice keeps its queue, where a spent one would count it as played.
  if (m_paused) m_voice->Pause();
}

void AudioStream::SetVolume(float volume) {
  if (m_voice) m_voice->SetVolume(Clamp01(volume));
}

void AudioStream::SetIgnoreListenerVolume(bool ignore) {
  if (m_voice) m_voice->SetIndependent(ignore);
}

void AudioStream::SetPaused(bool paused) {
  m_paused = paused;
  // A spent voice has nothing to pause or resume. The next `Write` starts it, and pauses it again
  // if `m_paused` is still set.
  if (!m_voice || m_voice->IsSpent()) return;
  if (paused) {
    m_voice->Pause();
  } else {
    m_voice->Play();
  }
}

}  // namespace engine
