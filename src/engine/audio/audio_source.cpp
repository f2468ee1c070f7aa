/*
 * Keeps one main playback for the clip and a list of one-shots that sound over it. The setters
 * store a value and also pass it to what is already playing, so a change holds both now and for
 * later starts. Playbacks are made only while the source is active and enabled and there is a
 * clip.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(Ref<AudioClip> clip) {
  // Setting the same clip again lets it play on.
  if (clip != m_clip) m_playback.reset();
  m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  if (m_playback) m_playback->SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
  m_volume = Clamp01(volume);
  ApplyLoudness();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyLoudness();
}

bool AudioSource::isPlaying() const {
  if (m_playback && m_playback->isPlaying()) return true;
  return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                     [](const OneShot& shot) { return shot.playback.isPlaying(); });
}

void AudioSource::Play() {
  // Only a paused playback is kept. One that is playing, waiting or finished is replaced, and so
  // starts over. `UnPause` then resumes paused one-shots too.
  if (!m_playback || !m_playback->isPaused()) PlayDelayed(0);
  UnPause();
}

void AudioSource::PlayDelayed(float seconds) {
  if (m_clip && isActiveAndEnabled()) m_playback.emplace(m_clip, seconds, Loudness(), m_loop);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
  // Finished one-shots stay in the list until the next call or `Stop`.
  m_oneShots.remove_if([](const OneShot& shot) { return shot.playback.isFinished(); });
  // The list builds the shot in place and never moves it, as the mixer holds the address of its
  // playback.
  if (clip && isActiveAndEnabled()) m_oneShots.emplace_back(clip, Loudness(), Clamp01(volumeScale));
}

void AudioSource::Stop() {
  m_playback.reset();
  m_oneShots.clear();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::ApplyLoudness() {
  if (m_playback) m_playback->SetVolume(Loudness());
  // The scale is kept apart from the loudness: at volume 0.5 a shot of scale 0.4 plays at 0.2,
  // goes to 0 when muted, and returns to 0.2 afterwards.
  for (OneShot& shot : m_oneShots) shot.playback.SetVolume(Loudness() * shot.scale);
}

void AudioSource::SetPaused(bool paused) {
  if (m_playback) m_playback->SetPaused(paused);
  for (OneShot& shot : m_oneShots) shot.playback.SetPaused(paused);
}

void AudioSource::Describe(ClassBuilder<AudioSource>& type) {
  type.Field("playOnAwake", &AudioSource::playOnAwake)
      .Property("clip", &AudioSource::clip, &AudioSource::SetClip, kSaved | kScript)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop, kSaved | kScript)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, kSaved | kScript)
      .Property("mute", &AudioSource::mute, &AudioSource::SetMute, kSaved | kScript)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Property("time", &AudioSource::time)
      .Method("Play", &AudioSource::Play)
      .Method("PlayDelayed", &AudioSource::PlayDelayed)
      .Method("PlayOneShot", &AudioSource::PlayOneShot)
      .Defaults({1.0f})
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
