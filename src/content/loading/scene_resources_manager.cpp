#include "content/loading/scene_resources_manager.h"

#include "content/loading/coroutine_executor.h"
#include "content/packs/bundle_managers.h"
#include "engine/asset/resources.h"
#include "engine/core/text.h"

namespace playpen::SceneResourcesManager {
namespace {

using engine::LoadSceneMode;
using Operation = Ref<engine::SceneOperation>;

struct State {
  std::string mainAppPrefix = "MainApp_";
  Ref<ILoadPattern> pattern = New<DefaultLoadPattern>();
};

Operation LoadFromBundles(const std::string& sceneName, LoadSceneMode mode) {
  Ref<AssetBundleBaseGameManager> manager;
  if (text::Contains(sceneName, MAIN_APP_SCENE_PREFIX())) {
    manager = AssetBundleManager::Instance();
  } else {
    manager = AssetBundleSubGameManager::Instance();
  }
  return manager ? manager->LoadSceneAsync(sceneName, mode) : nullptr;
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
  operation = UsesBundles(pattern) ? LoadFromBundles(sceneName, mode) : nullptr;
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
