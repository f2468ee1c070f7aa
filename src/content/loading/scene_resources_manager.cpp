#include "content/loading/scene_resources_manager.h"

#include "content/loading/coroutine_executor.h"
#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "engine/script/lua_env.h"

namespace playpen::SceneResourcesManager {
namespace {

using engine::LoadSceneMode;
using Operation = Ref<engine::SceneOperation>;

struct State {
  std::string mainAppPrefix = "MainApp_";
  Ref<ILoadPattern> pattern = New<DefaultLoadPattern>();
};

Ref<AssetBundleBaseGameManager> BundlesFor(const std::string& sceneName) {
  if (text::Contains(sceneName, MAIN_APP_SCENE_PREFIX())) return AssetBundleManager::Instance();
  return AssetBundleSubGameManager::Instance();
}

/// False only when the manager's pack is ready and does not list the scene.
bool MayHold(const AssetBundleBaseGameManager& manager, const std::string& sceneName) {
  if (!manager.IsReady || !manager.ResourcesManifest) return true;
  return manager.ResourcesManifest->RawData->Scenes.contains(sceneName);
}

/// One line that says which pack lacks the scene, who asked for it and what the pack has: fetching the pack
/// again would not help.
void LogMissingScene(const AssetBundleBaseGameManager& manager, const std::string& sceneName) {
  std::vector<std::string> scenes;
  for (const auto& [name, scene] : manager.ResourcesManifest->RawData->Scenes) scenes.push_back(name);
  const bool isMainApp = &manager == AssetBundleManager::ExistingInstance().get();
  // A game that asks through a module of the main app is named at its own line.
  const std::string& game = ResourcesManager::GAME_FOLDER();
  const std::string caller = engine::LuaEnv::CallerPlace(game.empty() ? "" : "Assets/Game/" + game + "/");
  Log::Error("SceneResourcesManager: {} has no scene \"{}\"{}; its scenes are {}",
             isMainApp ? std::string("the main app")
                       : fmt::format("the game \"{}\"", ResourcesManager::GAME_FOLDER()),
             sceneName, caller.empty() ? "" : ", asked for at " + caller,
             scenes.empty() ? std::string("none") : text::Join(scenes, ", "));
}

/// A scene that the pack lacks is logged here when there is no built-in list to look in next, which logs its
/// own miss.
Operation LoadFromBundles(const std::string& sceneName, LoadSceneMode mode, bool builtInNext) {
  const auto manager = BundlesFor(sceneName);
  if (!manager) return nullptr;
  if (MayHold(*manager, sceneName)) return manager->LoadSceneAsync(sceneName, mode);
  if (!builtInNext) LogMissingScene(*manager, sceneName);
  return nullptr;
}

Operation LoadBuiltIn(const std::string& sceneName, LoadSceneMode mode) {
  if (!engine::Resources::HasScene(sceneName)) {
    Log::Error("Editor Mode.Loading Scene Fail:{}.Please Add the scene in building setting", sceneName);
    return nullptr;
  }
  const auto scene = engine::Resources::LoadScene(sceneName);
  return scene ? engine::Scenes::Load(scene, mode) : nullptr;
}

}  // namespace

std::string& MAIN_APP_SCENE_PREFIX() {
  return Slot<State>().mainAppPrefix;
}

Ref<ILoadPattern>& LoadPattern() {
  return Slot<State>().pattern;
}

bool LoadSceneAsync(Operation& operation, const std::string& sceneName, const Callback& callback,
                    LoadSceneMode mode) {
  const LoadPatternEnum pattern = LoadPattern()->SceneLoadPatternEnum();
  operation = UsesBundles(pattern) ? LoadFromBundles(sceneName, mode, UsesBuiltIn(pattern)) : nullptr;
  if (!operation && UsesBuiltIn(pattern)) operation = LoadBuiltIn(sceneName, mode);
  if (!operation) return false;
  CoroutineExecutor::Create(operation, [callback, sceneName] { callback(sceneName); });
  return true;
}

bool LoadSceneAsync(const std::string& sceneName, const Callback& callback, LoadSceneMode mode) {
  Operation operation;
  return LoadSceneAsync(operation, sceneName, callback, mode);
}

Operation LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
  Operation operation;
  LoadSceneAsync(operation, sceneName, nullptr, mode);
  return operation;
}

// A script that passes a callback gets the operation as a second result.
void Describe(StaticBuilder& type) {
  type.StaticField("MAIN_APP_SCENE_PREFIX", &MAIN_APP_SCENE_PREFIX)
      .StaticField("LoadPattern", &LoadPattern)
      .Static("LoadSceneAsync",
              [](const std::string& name, LoadSceneMode mode) { return LoadSceneAsync(name, mode); })
      .Defaults({LoadSceneMode::Single})
      .Static("LoadSceneAsync",
              [](Operation& operation, const std::string& name, const Callback& callback,
                 LoadSceneMode mode) { return LoadSceneAsync(operation, name, callback, mode); })
      .Defaults({LoadSceneMode::Single});
}

}  // namespace playpen::SceneResourcesManager
