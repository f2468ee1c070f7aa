/*
 * Plays one looping background track and any number of sound effects through audio sources on a
 * single game object. The static playback calls work on the instance that `Awake` claims and have
 * no effect before that. Running effects sit in `m_allEffectDict` by id; a finished one gives its
 * source to the next effect, and a repeating check destroys finished sources beyond the pool. The
 * mute switches are stored in the preferences, and clips asked for by name are found through the
 * shell hooks.
 */
#include "shell/qv_sound_2d.h"

#include "engine/io/preferences.h"
#include "engine/script/lua_env.h"
#include "shell/describe.h"
#include "shell/hooks.h"

namespace playpen {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
namespace Log = engine::Log;

constexpr const char* kMuteKey = "isSound2DMute";
constexpr const char* kMuteEffectsKey = "isSound2DMuteSoundEffect";
constexpr const char* kMuteBackgroundKey = "isSound2DMuteBackground";
constexpr const char* kMissingClip = "QVSound2D: not found audio clip ";
constexpr float kIdleCheckSeconds = 1;

// State shared by the static functions. `s_instance` is null until the first `Awake`, so code that
// uses it tests it first.
struct Statics {
  Ref<QVSound2D> s_instance;
  std::string audioClipPathPrefix = "Audio/";
  QVSound2D::OnMuteDelegate OnMuteCallback;
  // Set while the current track was started by name. It is empty after a stop or after a start
  // with a clip object, which has no name to compare.
  std::optional<std::string> s_lastPlayingBgMusicName;
  std::optional<bool> muteSoundEffect;  ///< This and the next are read from the preferences once.
  std::optional<bool> muteBackground;
};

Statics& statics() {
  return engine::Slot<Statics>();
}

// A key that was never saved reads as 0, so the switches start out off.
bool ReadSwitch(const char* key) {
  return engine::Preferences::GetInt(key, 0) == 1;
}

// After the first read the cache decides, which is why the two setters that use it write the cache
// as well as the preferences.
bool ReadSwitchOnce(const char* key, std::optional<bool>& cache) {
  if (!cache) cache = ReadSwitch(key);
  return *cache;
}

void SaveSwitch(const char* key, bool on) {
  engine::Preferences::SetInt(key, on ? 1 : 0);
  engine::Preferences::Save();
}

// The prefix goes directly in front, with no separator added: "Audio/" and "click" give
// "Audio/click".
Ref<AudioClip> LoadClip(const std::string& name) {
  return shellHooks().LoadClip(QVSound2D::audioClipPathPrefix() + name);
}

/// The sound manager's own line, with the script line that asked, and where it looked below.
std::string MissingClip(const std::string& name) {
  // This hook may be unset, in which case the message leaves out the places searched.
  const auto& searched = shellHooks().ClipSearched;
  const std::string caller = engine::LuaEnv::CallerPlace();
  return kMissingClip + name + (caller.empty() ? "" : ", asked for at " + caller) +
         (searched ? "\n  looked " + searched(QVSound2D::audioClipPathPrefix() + name) : "");
}

// A missing effect is logged as a warning, whereas missing background music is logged as
// information.
Ref<AudioClip> LoadEffectClip(const std::string& name) {
  Ref<AudioClip> clip = LoadClip(name);
  if (!clip) Log::Warning(MissingClip(name));
  return clip;
}

/// A clip that a script did not find arrives as nothing.
bool IsGiven(const Ref<AudioClip>& clip, std::string_view member) {
  if (!clip) Log::Warning("QVSound2D.{}: no clip was given", member);
  return bool(clip);
}

}  // namespace

void QVSound2D::Awake() {
  // A second manager stops here and gets no background source, as the static calls go on using the
  // first.
  if (statics().s_instance) return;
  // Must come before `CreateAudioListener`, which finds the object through `s_instance` and would
  // return without adding anything.
  statics().s_instance = this;
  CreateAudioListener();
  // The general mute works on the listener's volume. The background mute below uses the source's
  // own mute flag, so the track's volume is kept.
  engine::AudioListener::SetVolume(Mute() ? 0 : 1);
  m_bgAudioSource = AddSource();
  m_bgAudioSource->SetLoop(true);
  m_bgAudioSource->SetMute(MuteBackground());
}

void QVSound2D::Start() {
  // The method is given by name, which must match the one that `Describe` registers it under. The
  // first check comes after one interval.
  InvokeRepeating("DropIdleSources", kIdleCheckSeconds, kIdleCheckSeconds);
}

Ref<AudioSource> QVSound2D::AddSource() {
  const auto source = gameObject()->AddComponent<AudioSource>();
  // A new source stays silent until it is told to play.
  source->playOnAwake = false;
  return source;
}

Ref<AudioSource> QVSound2D::BackgroundSource() {
  return statics().s_instance ? statics().s_instance->m_bgAudioSource : nullptr;
}

std::string& QVSound2D::audioClipPathPrefix() {
  return statics().audioClipPathPrefix;
}

QVSound2D::OnMuteDelegate& QVSound2D::OnMuteCallback() {
  return statics().OnMuteCallback;
}

bool QVSound2D::Mute() {
  return ReadSwitch(kMuteKey);
}

// The callback comes last, so a handler that reads `Mute` already gets the new value.
void QVSound2D::SetMute(bool mute) {
  SaveSwitch(kMuteKey, mute);
  engine::AudioListener::SetVolume(mute ? 0 : 1);
  OnMuteCallback()(mute);
}

bool QVSound2D::MuteSoundEffect() {
  return ReadSwitchOnce(kMuteEffectsKey, statics().muteSoundEffect);
}

// Applies to effects started from now on. Those already running are not touched, since the switch
// is tested when an effect starts.
void QVSound2D::SetMuteSoundEffect(bool mute) {
  statics().muteSoundEffect = mute;
  SaveSwitch(kMuteEffectsKey, mute);
}

bool QVSound2D::MuteBackground() {
  return ReadSwitchOnce(kMuteBackgroundKey, statics().muteBackground);
}

// Takes effect at once on a running track. Before `Awake` there is no source, and `Awake` then
// reads the switch itself.
void QVSound2D::SetMuteBackground(bool mute) {
  statics().muteBackground = mute;
  SaveSwitch(kMuteBackgroundKey, mute);
  if (const auto source = BackgroundSource()) source->SetMute(mute);
}

void QVSound2D::PlayBackgroundMusic(const std::string& audioClip, float volume, float delay) {
  // Asking for the track that is already current changes nothing, so the music does not restart,
  // but a new volume or delay is ignored too.
  if (!BackgroundSource() || audioClip == statics().s_lastPlayingBgMusicName) return;
  const Ref<AudioClip> clip = LoadClip(audioClip);
  Log::Info("PlayBackgroundMusic " + audioClipPathPrefix() + audioClip);
  // A miss leaves the current track and its remembered name as they were.
  if (!clip) return Log::Info(MissingClip(audioClip));
  PlayBackgroundMusic(clip, volume, delay);
  // Has to follow the call above, because the clip overload clears the name.
  statics().s_lastPlayingBgMusicName = audioClip;
}

void QVSound2D::PlayBackgroundMusic(const Ref<AudioClip>& clip, float volume, float delay) {
  const auto source = BackgroundSource();
  if (!source) return;
  statics().s_lastPlayingBgMusicName.reset();
  source->SetClip(clip);
  source->SetVolume(volume);
  source->SetMute(MuteBackground());
  source->PlayDelayed(delay);
}

void QVSound2D::SetBackgroundMusicVolume(float volume) {
  if (const auto source = BackgroundSource()) source->SetVolume(volume);
}

// Keeps the remembered name, so playing the same track by name does not resume it;
// `ResumeBackgroundMusic` does.
void QVSound2D::PauseBackgroundMusic() {
  if (const auto source = BackgroundSource()) source->Pause();
}

void QVSound2D::ResumeBackgroundMusic() {
  if (const auto source = BackgroundSource()) source->Play();
}

void QVSound2D::StopBackgroundMusic() {
  // Forgetting the name lets the same track be started by name again.
  statics().s_lastPlayingBgMusicName.reset();
  if (const auto source = BackgroundSource()) source->Stop();
}

int QVSound2D::PlayEffect(const std::string& audioClip, bool loop, float volume, float delay) {
  const Ref<AudioClip> clip = LoadEffectClip(audioClip);
  return clip ? PlayEffect(clip, loop, volume, delay) : kNoEffect;
}

int QVSound2D::PlayEffect(const Ref<AudioClip>& clip, bool loop, float volume, float delay) {
  IsGiven(clip, "PlayEffect");
  // With effects muted there is no entry and no id, so the caller gets `kNoEffect`, which the
  // other effect functions treat like an unknown id.
  if (!statics().s_instance || MuteSoundEffect()) return kNoEffect;
  return statics().s_instance->PlayNewEffect(clip, loop, volume, delay);
}

// Gives each start a fresh id, even on a reused source. An old id therefore stops matching once
// its source is taken over and cannot stop the newer effect.
int QVSound2D::PlayNewEffect(const Ref<AudioClip>& clip, bool loop, float volume, float delay) {
  const Ref<PlayingEffectInfo> effect = TakeIdleOrNewEffect();
  effect->StartTime = engine::Time::realtimeSinceStartup();
  effect->KeyEffectId = ++m_lastEffectId;
  effect->Source->SetLoop(loop);
  effect->Source->SetClip(clip);
  effect->Source->SetVolume(volume);
  effect->Source->PlayDelayed(delay);
  m_allEffectDict[m_lastEffectId] = effect;
  return m_lastEffectId;
}

Ref<QVSound2D::PlayingEffectInfo> QVSound2D::TakeIdleOrNewEffect() {
  for (const auto& [id, effect] : m_allEffectDict) {
    // `extract` takes the entry out from under its old id, and `PlayNewEffect` files it again
    // under the new one. Without this, one source would be listed twice.
    if (effect->IsIdle()) return m_allEffectDict.extract(id).mapped();
  }
  const auto effect = engine::New<PlayingEffectInfo>();
  effect->Source = AddSource();
  // Decided once, at creation: when the dictionary already holds `EFFECT_SOURCE_POOL_SIZE`
  // entries, the new source is a spare, to be destroyed after use and not kept.
  effect->IsInPool = std::ssize(m_allEffectDict) < EFFECT_SOURCE_POOL_SIZE;
  return effect;
}

// Removes idle spares, while idle pool entries stay for `TakeIdleOrNewEffect`.
void QVSound2D::DropIdleSources() {
  std::erase_if(m_allEffectDict, [](const auto& entry) {
    const PlayingEffectInfo& effect = *entry.second;
    const bool isSpare = !effect.IsInPool && effect.IsIdle();
    // The source is a component of the game object, so erasing the entry alone would not destroy
    // it.
    if (isSpare) engine::Destroy(effect.Source);
    return isSpare;
  });
}

// Plays over the music on the background source and makes no dictionary entry, so there is no id
// by which to stop or pause it.
void QVSound2D::PlayEffectOneShot(const std::string& audioClip, float volume) {
  if (!BackgroundSource() || MuteSoundEffect()) return;
  if (const Ref<AudioClip> clip = LoadEffectClip(audioClip)) BackgroundSource()->PlayOneShot(clip, volume);
}

void QVSound2D::PlayEffectOneShot(const Ref<AudioClip>& clip, float volume) {
  // The clip is tested first, so a missing one is reported even while effects are muted.
  if (IsGiven(clip, "PlayEffectOneShot") && BackgroundSource() && !MuteSoundEffect()) {
    BackgroundSource()->PlayOneShot(clip, volume);
  }
}

// A pool entry keeps its id and its source, emptied of the clip, until another effect takes it
// over. A spare is destroyed and forgotten at once. Unknown ids are ignored.
void QVSound2D::StopEffect(int effectId) {
  const auto effect = FindEffect(effectId);
  if (!effect) return;
  // A paused effect never counts as idle, so a leftover flag would keep the stopped source from
  // being reused.
  effect->IsPause = false;
  effect->Source->Stop();
  effect->Source->SetClip(nullptr);
  if (effect->IsInPool) return;
  engine::Destroy(effect->Source);
  statics().s_instance->m_allEffectDict.erase(effectId);
}

void QVSound2D::StopAllEffect() {
  if (!statics().s_instance) return;
  // Loops over a copy, because `StopEffect` erases spares from the real dictionary and would
  // invalidate the iterator.
  const auto effects = statics().s_instance->m_allEffectDict;
  for (const auto& [id, effect] : effects) StopEffect(id);
}

void QVSound2D::PauseEffect(int effectId) {
  const auto effect = FindEffect(effectId);
  if (!effect) return;
  effect->Source->Pause();
  // Marks the silence as intended. Without the flag, the source could be handed to another effect
  // or destroyed before it is resumed.
  effect->IsPause = true;
}

void QVSound2D::ResumeEffect(int effectId) {
  const auto effect = FindEffect(effectId);
  if (!effect) return;
  effect->Source->Play();
  effect->IsPause = false;
}

bool QVSound2D::IsPlaying(int effectId) {
  const auto effect = FindEffect(effectId);
  return effect && effect->Source->isPlaying();
}

// Returns null without an instance or for an unknown id. A result other than null thus also proves
// that `s_instance` is set, which `StopEffect` relies on.
Ref<QVSound2D::PlayingEffectInfo> QVSound2D::FindEffect(int effectId) {
  const auto& self = statics().s_instance;
  return self && self->m_allEffectDict.contains(effectId) ? self->m_allEffectDict.at(effectId) : nullptr;
}

void QVSound2D::RemoveAudioListener() {
  // `exchange` empties the field as the listener is destroyed, so a later `CreateAudioListener`
  // can add a new one.
  if (const auto& self = statics().s_instance) engine::Destroy(std::exchange(self->m_audioListener, nullptr));
}

void QVSound2D::CreateAudioListener() {
  const auto& self = statics().s_instance;
  if (!self || self->m_audioListener) return;
  self->m_audioListener = self->gameObject()->AddComponent<engine::AudioListener>();
}

// The age test protects a source that was started moments ago and does not report playing yet: it
// becomes idle only when more than `EFFECT_MIN_PLAY_TIME` has passed since its start.
bool QVSound2D::PlayingEffectInfo::IsIdle() const {
  return !Source->isPlaying() && !IsPause &&
         engine::Time::realtimeSinceStartup() - StartTime > EFFECT_MIN_PLAY_TIME;
}

void QVSound2D::PlayingEffectInfo::Describe(engine::ClassBuilder<PlayingEffectInfo>& type) {
  type.Property("Source", &PlayingEffectInfo::Source)
      .Property("StartTime", &PlayingEffectInfo::StartTime)
      .Property("IsInPool", &PlayingEffectInfo::IsInPool)
      .Property("KeyEffectId", &PlayingEffectInfo::KeyEffectId)
      .Property("IsPause", &PlayingEffectInfo::IsPause);
}

void QVSound2D::Describe(engine::ClassBuilder<QVSound2D>& type) {
  using Clip = const Ref<AudioClip>&;
  // The two static fields are functions that return references, so scripts change the shared
  // values directly. The mute properties go through their setters, which also save.
  type.Constant("EFFECT_SOURCE_POOL_SIZE", EFFECT_SOURCE_POOL_SIZE)
      .Constant("EFFECT_MIN_PLAY_TIME", EFFECT_MIN_PLAY_TIME)
      .StaticField("audioClipPathPrefix", &audioClipPathPrefix)
      .StaticField("OnMuteCallback", &OnMuteCallback)
      .StaticProperty("Mute", &Mute, &SetMute)
      .StaticProperty("MuteSoundEffect", &MuteSoundEffect, &SetMuteSoundEffect)
      .StaticProperty("MuteBackground", &MuteBackground, &SetMuteBackground);
  // A function pointer carries no default arguments, so they are listed here for the last
  // parameters: volume 1 and delay 0, and for `PlayEffect` also `loop` false.
  type.Static("PlayBackgroundMusic", Overload<Text, float, float>(&PlayBackgroundMusic)).Defaults({1.f, 0.f});
  type.Static("PlayBackgroundMusic", Overload<Clip, float, float>(&PlayBackgroundMusic)).Defaults({1.f, 0.f});
  type.Static("PlayEffect", Overload<Text, bool, float, float>(&PlayEffect)).Defaults({false, 1.f, 0.f});
  type.Static("PlayEffect", Overload<Clip, bool, float, float>(&PlayEffect)).Defaults({false, 1.f, 0.f});
  type.Static("PlayEffectOneShot", Overload<Text, float>(&PlayEffectOneShot)).Defaults({1.f});
  type.Static("PlayEffectOneShot", Overload<Clip, float>(&PlayEffectOneShot)).Defaults({1.f});
  type.Static("SetBackgroundMusicVolume", &SetBackgroundMusicVolume)
      .Static("PauseBackgroundMusic", &PauseBackgroundMusic)
      .Static("ResumeBackgroundMusic", &ResumeBackgroundMusic)
      .Static("StopBackgroundMusic", &StopBackgroundMusic)
      .Static("StopEffect", &StopEffect)
      .Static("StopAllEffect", &StopAllEffect)
      .Static("PauseEffect", &PauseEffect)
      .Static("ResumeEffect", &ResumeEffect)
      .Static("IsPlaying", &IsPlaying)
      .Static("FindEffect", &FindEffect)
      .Static("RemoveAudioListener", &RemoveAudioListener)
      .Static("CreateAudioListener", &CreateAudioListener)
      .Method("DropIdleSources", &QVSound2D::DropIdleSources, engine::kInternal);
}

}  // namespace playpen
