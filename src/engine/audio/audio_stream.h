#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace engine {
namespace audio {
class Voice;
}

/// Plays samples as they are made, such as a video's. The writer keeps time, and stays a little ahead of it;
/// a stream that runs dry goes on with the next write. Deleting it silences what is left.
class AudioStream {
 public:
  explicit AudioStream(int sampleRate);
  ~AudioStream();

  /// False when there is no speaker, so that the samples need not be made.
  bool isAudible() const { return m_voice != nullptr; }

  /// Adds left and right samples, in turn, after those not yet played.
  void Write(std::span<const int16_t> samples);

  /// From 0 to 1; the listener's volume applies as well, unless it is ignored.
  void SetVolume(float volume);
  void SetIgnoreListenerVolume(bool ignore);
  void SetPaused(bool paused);

 private:
  std::unique_ptr<audio::Voice> m_voice;
  int m_sampleRate;
  bool m_paused = false;
};

}  // namespace engine
