/*
 * Checks the header when a clip is made and keeps the file's bytes, so that the samples are
 * decoded only when they are first asked for.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/mixer.h"
#include "engine/audio/speaker.h"
#include "engine/core/class.h"
#include "engine/core/runtime.h"

namespace engine {

AudioClip::AudioClip(std::string file) : m_file(std::move(file)) {
  const auto format = audio::ProbeSound(m_file);
  if (!format) throw Error("not a WAV, Ogg or MP3 sound of a playable length");
  m_format = *format;
}

std::shared_ptr<const audio::Buffer> AudioClip::Decoded() {
  // Later calls share this buffer. After `UnloadAudioData` has dropped it, the next call decodes
  // `m_file` anew.
  if (!m_buffer) {
    m_buffer = std::make_shared<audio::Buffer>(Slot<audio::Mixer>().speaker(), audio::DecodeSound(m_file),
                                               m_format.sampleRate);
  }
  return m_buffer;
}

void AudioClip::Describe(ClassBuilder<AudioClip>& type) {
  type.Property("length", &AudioClip::length)
      .Property("channels", &AudioClip::channels)
      .Property("frequency", &AudioClip::frequency)
      .Method("UnloadAudioData", &AudioClip::UnloadAudioData);
}

}  // namespace engine
