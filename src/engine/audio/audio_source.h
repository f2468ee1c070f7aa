#pragma once

#include <list>

#include "engine/audio/audio_clip.h"
#include "engine/audio/playback.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays its clip, and any number of one-shots over it, on unscaled time. Disabling it stops them all, and a
/// disabled source plays nothing.
class AudioSource : public Component {
 public:
  /// Whether the clip starts whenever the source is enabled.
  bool playOnAwake = true;

  const Ref<AudioClip>& clip() const { return m_clip; }
  /// Another clip stops the one that is playing.
  void SetClip(Ref<AudioClip> clip);

  bool loop() const { return m_loop; }
  void SetLoop(bool loop);
  /// From 0 to 1. Like `mute`, it applies to one-shots as well.
  float volume() const { return m_volume; }
  void SetVolume(float volume);
  bool mute() const { return m_mute; }
  void SetMute(bool mute);

  /// True during the clip, its delay and any one-shot, unless paused.
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const { return m_playback ? m_playback->time() : 0; }

  /// Goes on after `Pause`, and otherwise starts the clip from its beginning.
  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1);
  void Pause() { SetPaused(true); }
  void UnPause() { SetPaused(false); }
  void Stop();

  static void Describe(ClassBuilder<AudioSource>& type);

 private:
  struct OneShot {
    OneShot(Ref<AudioClip> clip, float loudness, float scale)
        : playback(std::move(clip), 0, loudness * scale, false), scale(scale) {}

    audio::Playback playback;
    float scale;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  float Loudness() const { return m_mute ? 0 : m_volume; }
  void ApplyLoudness();
  void SetPaused(bool paused);

  Ref<AudioClip> m_clip;
  float m_volume = 1;
  bool m_loop = false;
  bool m_mute = false;
  std::optional<audio::Playback> m_playback;
  std::list<OneShot> m_oneShots;
};

}  // namespace engine
