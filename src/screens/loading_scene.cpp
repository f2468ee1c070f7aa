/*
 * Replaces the current scene with a target scene behind a loading scene that fades in and out.
 * `Load` records the names in the shared transition and adds the loading scene on top. The
 * component in that scene then starts `Run`, which fades in, lets `ChangeScenes` do the swap,
 * fades out and ends the transition. Until then `IsLoading` stays set and turns away further calls
 * to `Load`.
 */
#include "screens/loading_scene.h"

#include "content/loading/scene_resources_manager.h"
#include "engine/asset/resources.h"
#include "engine/tween/tweens.h"
#include "shell/bridge/native_bridge.h"

namespace playpen {
namespace {

namespace Scenes = engine::Scenes;
using engine::LoadSceneMode;
using engine::SceneOperation;

constexpr float kFadeSeconds = 0.2f;
constexpr float kProgressSeconds = 0.3f;

/// A built-in scene or one of an open bundle, or else one that the packs know. Nothing, and an error, if not.
Ref<SceneOperation> LoadScene(const std::string& name, LoadSceneMode mode) {
  Ref<SceneOperation> load;
  engine::Guarded("LoadingSceneScript", [&] {
    const auto atHand = engine::Resources::LoadScene(name);
    load = atHand ? Scenes::Load(atHand, mode) : SceneResourcesManager::LoadSceneAsync(name, mode);
  });
  if (!load) Log::Error("The scene \"{}\" cannot be loaded", name);
  return load;
}

/// Nothing when no such scene is loaded.
Ref<SceneOperation> UnloadScene(const std::string& name) {
  const Ref<engine::Scene> scene = name.empty() ? nullptr : Scenes::Named(name);
  return scene ? Scenes::Unload(scene) : nullptr;
}

/// Without the component nobody would ever end the transition.
void CheckLoadingScene() {
  if (engine::FindObjectOfType<LoadingSceneScript>()) return;
  LoadingSceneScript::Transition& state = LoadingSceneScript::transition();
  Log::Error("The scene \"{}\" has no LoadingSceneScript", state.LoadingSceneName);
  UnloadScene(state.LoadingSceneName);
  state.IsLoading = false;
}

}  // namespace

void LoadingSceneScript::Load(const std::string& sceneName, const std::string& loadingSceneName,
                              float loadingWait) {
  Transition& state = transition();
  if (state.IsLoading) return;
  state.LoadingWait = loadingWait;
  state.TargetSceneName = sceneName;
  state.LoadingSceneName = loadingSceneName;
  state.CurrentSceneName = Scenes::Active()->name();
  const auto load = LoadScene(loadingSceneName, LoadSceneMode::Additive);
  // A null load leaves `IsLoading` false, so a later `Load` can try again. The flag is set before
  // the check is attached, because that check may clear it.
  state.IsLoading = static_cast<bool>(load);
  if (load) load->OnCompleted.Add(&CheckLoadingScene);
}

void LoadingSceneScript::Start() {
  // The target is loaded in Single mode, which closes the other scenes. This object must outlive
  // that to fade out and call `End`.
  engine::KeepAcrossScenes(gameObject());
  QVUtils::events().OnGetFreeRewardVideoClose.Add(this, &LoadingSceneScript::OnGetFreeRewardVideoClose);
  StartRoutine(Run());
}

Routine LoadingSceneScript::Run() {
  const auto group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  const auto fadeIn = engine::tween::Fade(group, 1, kFadeSeconds);
  co_await fadeIn;
  // Started rather than run as a step, so that an error in one of the hooks still lets the screen go.
  const auto change = StartRoutine(ChangeScenes());
  co_await change;
  const auto fadeOut = engine::tween::Fade(group, 0, kFadeSeconds);
  co_await fadeOut;
  // Null when the Single load has already closed the loading scene. It is still there when the
  // target could not be loaded.
  if (const auto unload = UnloadScene(transition().LoadingSceneName)) co_await unload;
  End();
  Destroy(gameObject());
}

Routine LoadingSceneScript::ChangeScenes() {
  if (CheckShouldShowAds()) PlayAds();
  UnloadScene(transition().CurrentSceneName);
  DoGarbageCollection();
  // The wait is a minimum that an advert can extend: with a wait of 2 seconds and `IsAdPlaying`
  // cleared after 5, the target starts to load after about 5.
  co_await WaitForSeconds(transition().LoadingWait);
  while (transition().IsAdPlaying) co_await NextFrame();
  const auto load = LoadScene(transition().TargetSceneName, LoadSceneMode::Single);
  if (load) co_await load;
}

void LoadingSceneScript::End() {
  // Reached from `Run` and again from `OnDestroy`, but clears the flag once. If a new `Load` sets
  // `IsLoading` between the two, the second call leaves that transition alone. If the object is
  // destroyed early, the call from `OnDestroy` is the one that clears it.
  if (!std::exchange(m_ended, true)) transition().IsLoading = false;
}

void LoadingSceneScript::OnDestroy() {
  End();
}

void LoadingSceneScript::DoGarbageCollection() {
  engine::Resources::UnloadUnusedAssets();
  DoLuviaGarbageCollection();
}

void LoadingSceneScript::ProgressTo(float p) {
  if (ProgressBar) engine::tween::Property(ProgressBar, "value", p, kProgressSeconds);
}

void LoadingSceneScript::Describe(ClassBuilder<LoadingSceneScript>& type) {
  type.Field("ProgressBar", &LoadingSceneScript::ProgressBar)
      .Static("Load", &LoadingSceneScript::Load)
      .StaticProperty("IsLoading", [] { return transition().IsLoading; });
}

}  // namespace playpen
