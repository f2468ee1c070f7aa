#pragma once

#include <memory>
#include <string>

#include "engine/audio/sound_file.h"
#include "engine/core/object.h"

namespace engine {
namespace audio {
class Buffer;
}

/// A sound from a WAV, Ogg or MP3 file. It stays compressed until it is first heard.
class AudioClip : public Object {
 public:
  /// Throws when the bytes are not a sound file.
  explicit AudioClip(std::string file);

  /// In seconds.
  float length() const {
    return static_cast<float>(m_format.frames) / static_cast<float>(m_format.sampleRate);
  }
  int channels() const { return m_format.channels; }
  int frequency() const { return m_format.sampleRate; }

  /// Frees the decoded samples once nothing plays them; the clip can still be played.
  void UnloadAudioData() { m_buffer.reset(); }

  /// The samples as the run's speaker holds them. There must be a speaker.
  std::shared_ptr<const audio::Buffer> Decoded();

  static void Describe(ClassBuilder<AudioClip>& type);

 private:
  std::string m_file;
  audio::SoundFormat m_format;
  std::shared_ptr<const audio::Buffer> m_buffer;
};

}  // namespace engine
