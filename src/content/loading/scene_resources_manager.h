#pragma once

#include "content/loading/load_pattern.h"
#include "engine/scene/scene.h"

/// Loads scenes by name: from the bundles of the main app or of the running game, or from the built-in
/// resources, as the load pattern says.
namespace playpen::SceneResourcesManager {

using Callback = Delegate<void(std::string sceneName)>;

/// A scene whose name holds this, anywhere, is the main app's.
std::string& MAIN_APP_SCENE_PREFIX();
Ref<ILoadPattern>& LoadPattern();

/// True when a load was started, at the end of which `callback` is called.
bool LoadSceneAsync(Ref<engine::SceneOperation>& operation, const std::string& sceneName,
                    const Callback& callback, engine::LoadSceneMode mode);
bool LoadSceneAsync(const std::string& sceneName, const Callback& callback, engine::LoadSceneMode mode);
/// Nothing when no load was started.
Ref<engine::SceneOperation> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode);

void Describe(StaticBuilder& type);

}  // namespace playpen::SceneResourcesManager
