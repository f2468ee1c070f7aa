#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

class Mixer;
class Voice;

/// One playing of a clip, from its delay to its end. It keeps time whether or not there is a speaker.
class Playback {
 public:
  Playback(Ref<AudioClip> clip, float delay, float volume, bool loop);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;
  ~Playback();

  bool isPlaying() const { return !m_paused && !m_finished; }
  bool isPaused() const { return m_paused && !m_finished; }
  bool isFinished() const { return m_finished; }
  /// Seconds into the clip.
  float time() const;

  void SetVolume(float volume);
  void SetLoop(bool loop);
  void SetPaused(bool paused);

  void Advance(double seconds);

 private:
  void Begin();
  bool HasEnded() const;

  Mixer& m_mixer;
  Ref<AudioClip> m_clip;
  std::unique_ptr<Voice> m_voice;
  double m_time;  ///< Negative during the delay.
  float m_volume;
  bool m_loop;
  bool m_begun = false;
  bool m_paused = false;
  bool m_finished = false;
};

}  // namespace engine::audio
