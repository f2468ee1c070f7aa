#pragma once

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace playpen {

/// The app's player of music and sound effects, which sits on the app object. Without it nothing plays.
/// A clip's name is its path below `audioClipPathPrefix()`, in the running game or else the main app.
class QVSound2D : public engine::Component {
 public:
  static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
  static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
  /// What `PlayEffect` answers when nothing plays.
  static constexpr int kNoEffect = -1;

  using OnMuteDelegate = engine::Delegate<void(bool isMute)>;

  struct PlayingEffectInfo : engine::Object {
    engine::Ref<engine::AudioSource> Source;
    float StartTime = 0;    ///< Real seconds since start-up.
    bool IsInPool = false;  ///< Its source is kept when it falls idle.
    int KeyEffectId = 0;
    bool IsPause = false;

    bool IsIdle() const;
    static void Describe(engine::ClassBuilder<PlayingEffectInfo>& type);
  };

  static std::string& audioClipPathPrefix();

  /// The three switches are saved as soon as they are set. Muting effects lets those that play go on.
  static bool Mute();
  static void SetMute(bool mute);
  static bool MuteSoundEffect();
  static void SetMuteSoundEffect(bool mute);
  static bool MuteBackground();
  static void SetMuteBackground(bool mute);
  /// Raised whenever `SetMute` is called.
  static OnMuteDelegate& OnMuteCallback();

  /// Music that is already playing under that name plays on.
  static void PlayBackgroundMusic(const std::string& audioClip, float volume = 1, float delay = 0);
  static void PlayBackgroundMusic(const engine::Ref<engine::AudioClip>& clip, float volume = 1,
                                  float delay = 0);
  static void SetBackgroundMusicVolume(float volume);
  static void PauseBackgroundMusic();
  static void ResumeBackgroundMusic();
  static void StopBackgroundMusic();

  /// Answers the effect's id. Ids only grow, and one is forgotten some time after its effect has ended.
  static int PlayEffect(const std::string& audioClip, bool loop = false, float volume = 1, float delay = 0);
  static int PlayEffect(const engine::Ref<engine::AudioClip>& clip, bool loop = false, float volume = 1,
                        float delay = 0);
  /// Plays over the music, on the music's source.
  static void PlayEffectOneShot(const std::string& audioClip, float volume = 1);
  static void PlayEffectOneShot(const engine::Ref<engine::AudioClip>& clip, float volume = 1);
  static void StopEffect(int effectId);
  static void StopAllEffect();
  static void PauseEffect(int effectId);
  static void ResumeEffect(int effectId);
  static bool IsPlaying(int effectId);
  static engine::Ref<PlayingEffectInfo> FindEffect(int effectId);

  static void RemoveAudioListener();
  static void CreateAudioListener();

  static void Describe(engine::ClassBuilder<QVSound2D>& type);

 private:
  void Awake() override;
  void Start() override;

  static engine::Ref<engine::AudioSource> BackgroundSource();
  engine::Ref<engine::AudioSource> AddSource();
  int PlayNewEffect(const engine::Ref<engine::AudioClip>& clip, bool loop, float volume, float delay);
  engine::Ref<PlayingEffectInfo> TakeIdleOrNewEffect();
  void DropIdleSources();

  engine::Ref<engine::AudioListener> m_audioListener;
  engine::Ref<engine::AudioSource> m_bgAudioSource;
  int m_lastEffectId = 0;
  std::map<int, engine::Ref<PlayingEffectInfo>> m_allEffectDict;
};

}  // namespace playpen
