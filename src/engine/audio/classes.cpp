/*
 * Registers the audio classes, and an importer that makes clips from sound files; the clip's
 * constructor throws on bytes it cannot use.
 */
#include "engine/audio/classes.h"

#include "engine/asset/importer.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioClasses() {
  Register<AudioClip, AudioListener, AudioSource>();
  RegisterImporter<AudioClip>({".wav", ".ogg", ".mp3"},
                              [](const AssetFile& file) { return New<AudioClip>(file.ReadBytes()); });
}

}  // namespace engine
