/*
 * Passes the volume and the coming and going of listeners on to the run's mixer. The mixer counts
 * them, so each `AddListener` needs exactly one `RemoveListener` to balance it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/mixer.h"

namespace engine {

float AudioListener::volume() {
  return Slot<audio::Mixer>().volume();
}

void AudioListener::SetVolume(float volume) {
  Slot<audio::Mixer>().SetVolume(volume);
}

void AudioListener::OnEnable() {
  Slot<audio::Mixer>().AddListener();
}

void AudioListener::OnDisable() {
  Slot<audio::Mixer>().RemoveListener();
}

void AudioListener::Describe(ClassBuilder<AudioListener>& type) {
  type.StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume);
}

}  // namespace engine
