/*
 * Holds the run's speaker and moves the playbacks on by unscaled time. The speaker is opened when
 * first asked for, unless `Record` has put a loopback one in its place, whose frames go to the
 * sink. Volume and listener changes meet in `ApplyVolume`, which silences the speaker while the
 * listener count is 0.
 */
#include "engine/audio/mixer.h"

#include <cmath>

#include "engine/audio/playback.h"
#include "engine/audio/speaker.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine::audio {

Mixer::Mixer() {
  Runtime::Current().Hook(Phase::PhoneMessages, [this] { Advance(Time::unscaledDeltaTime()); });
}

const std::shared_ptr<Speaker>& Mixer::speaker() {
  // `m_opened` is set before the attempt, so a missing device is looked for and logged only once.
  if (!std::exchange(m_opened, true) && !Runtime::Current().options().headless) {
    m_speaker = Speaker::OpenDevice();
    if (!m_speaker) Log::Info("There is no sound device; going on without sound.");
    ApplyVolume();
  }
  return m_speaker;
}

void Mixer::Record(int sampleRate, Delegate<void(std::span<const float>)> sink) {
  if (m_speaker) throw Error("Sound is already being played.");
  m_speaker = Speaker::OpenLoopback(sampleRate);
  if (!m_speaker) throw Error("Sound cannot be recorded on this machine.");
  m_opened = true;
  m_sink = std::move(sink);
  m_sinkRate = sampleRate;
  ApplyVolume();
}

bool Mixer::followsDevice() const {
  return m_speaker && !m_sink && Runtime::Current().options().frameSeconds == 0;
}

void Mixer::SetVolume(float volume) {
  m_volume = Clamp01(volume);
  ApplyVolume();
}

void Mixer::AddListener() {
  ++m_listeners;
  ApplyVolume();
}

void Mixer::RemoveListener() {
  --m_listeners;
  ApplyVolume();
}

void Mixer::Advance(double seconds) {
  // Rendering comes first, since a playback that ends in this step deletes its voice, and the sink
  // would miss its last samples.
  if (m_sink) RenderFor(seconds);
  for (Playback* playback : m_playbacks) playback->Advance(seconds);
}

void Mixer::RenderFor(double seconds) {
  // Carries the rounding over to the next call. At 48000 Hz and 1/144 s, 333.33 frames are due
  // each time, so 333, 334 and 333 are rendered, which makes 1000 in three calls.
  m_framesOwed += seconds * m_sinkRate;
  const auto frames = std::lround(m_framesOwed);
  if (frames <= 0) return;
  m_framesOwed -= static_cast<double>(frames);
  std::vector<float> samples(frames * kChannels);
  m_speaker->Render(samples);
  m_sink(samples);
}

void Mixer::ApplyVolume() {
  if (m_speaker) m_speaker->SetVolume(m_listeners > 0 ? m_volume : 0);
}

}  // namespace engine::audio
