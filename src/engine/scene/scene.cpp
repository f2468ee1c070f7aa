/*
 * Holds the loaded scenes and one more for objects that outlive them, and queues loads and unloads
 * for the loading phase. The functions of `Scenes` go to one `SceneList`: `Load` and `Unload` only
 * schedule work, which `RunOperations` later performs in order, while `LoadNow` loads at once.
 * `loaded` has to keep at least one scene, since `Active` takes its front; a single load therefore
 * adds the new scene before it unloads the rest.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/cloner.h"
#include "engine/scene/world.h"

namespace engine {

/// The slot behind `Scenes`.
class SceneList {
 public:
  SceneList() {
    Slot<World>();
    Runtime::Current().Hook(Phase::Loading, [this] { RunOperations(); });
    Runtime::Current().Hook(Phase::Shutdown, [this] { DestroyEverything(); });
  }

  Ref<SceneOperation> Schedule(Action work) {
    const auto operation = New<SceneOperation>();
    operation->m_work = std::move(work);
    m_operations.push_back(operation);
    return operation;
  }

  Ref<Scene> Load(const SceneAsset& asset, LoadSceneMode mode) {
    Cloner cloner;
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : asset.roots) roots.push_back(cloner.CopyTree(*root));
    // Members are copied only after the trees of all roots, because a member under one root may
    // refer to an object under another.
    cloner.CopyMembers();

    const auto scene = NewScene(asset.name());
    if (mode == LoadSceneMode::Single) {
      // The new scene is the active one by then, so that what an `OnDestroy` makes has somewhere to go.
      loaded.insert(loaded.begin(), scene);
      while (loaded.size() > 1) Unload(loaded.back());
    } else {
      loaded.push_back(scene);
    }
    // Every root has its place before the first one wakes, so waking code finds the whole scene.
    for (const auto& root : roots) Cloner::Place(root, *scene);
    for (const auto& root : roots) Cloner::Wake(root);
    Guarded("a scene's loaded notification", [&] { onLoaded(scene, mode); });
    return scene;
  }

  // Takes the reference by value: `Load` passes `loaded.back()`, an element that the erase below
  // removes.
  void Unload(const Ref<Scene> scene) {
    if (loaded.size() == 1) return Log::Warning("The last scene, \"{}\", cannot be unloaded", scene->name());
    // Copied because the notification comes after `End` has retired the scene.
    const std::string name = scene->name();
    scene->DestroyRoots();
    std::erase(loaded, scene);
    scene->End();
    Guarded("a scene's unloaded notification", [&] { onUnloaded(name); });
  }

  void Keep(const Ref<GameObject>& root) {
    const auto scene = root->scene();
    if (!scene || scene == kept) return;
    std::erase(scene->m_roots, root);
    kept->AddRoot(root);
  }

  std::vector<Ref<Scene>> loaded{NewScene("")};
  Ref<Scene> kept = NewScene("Kept");
  Delegate<void(Ref<Scene>, LoadSceneMode)> onLoaded;
  Delegate<void(std::string)> onUnloaded;

 private:
  static Ref<Scene> NewScene(std::string name) {
    const auto scene = New<Scene>();
    scene->SetName(std::move(name));
    return scene;
  }

  void RunOperations() {
    // The count is fixed beforehand: if two operations are due and the first schedules a third,
    // that one waits for the next pass.
    for (std::size_t due = m_operations.size(); due > 0; --due) {
      const Ref<SceneOperation> operation = m_operations.front();
      if (operation) operation->m_reached = true;
      if (operation && !operation->allowSceneActivation) return;
      // Taken off the queue before it runs, since the work may schedule more and so change the
      // vector; the local reference keeps the operation alive.
      m_operations.erase(m_operations.begin());
      if (!operation) continue;

      // Taking the work out lets go of the asset or scene that it captured as soon as it has run.
      Guarded("a scene operation", std::exchange(operation->m_work, {}));
      // Set before the callback, which so finds the operation done.
      operation->m_done = true;
      Guarded("a scene operation's callback", operation->OnCompleted);
    }
  }

  void DestroyEverything() {
    for (const auto& scene : Scenes::Everything()) scene->DestroyRoots();
    // Once more, for what an `OnDestroy` has made.
    for (const auto& scene : Scenes::Everything()) scene->DestroyRoots();
  }

  std::vector<Ref<SceneOperation>> m_operations;
};

void Scene::AddRoot(const Ref<GameObject>& root) {
  m_roots.push_back(root);
  root->m_scene = this;
}

void Scene::DestroyRoots() {
  // A copy, because destroying a root changes `m_roots`. The loop goes from the newest back, and
  // passes over roots that an earlier destruction has destroyed or moved to another scene.
  const auto roots = m_roots;
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (*root && (*root)->scene() == this) DestroyImmediate(*root);
  }
}

// Repeats because an `OnDestroy` may add new roots to this scene.
void Scene::End() {
  while (!m_roots.empty()) DestroyRoots();
  Retire(*this);
}

void Scene::Describe(ClassBuilder<Scene>& type) {
  type.Property("roots", &Scene::roots);
}

void SceneOperation::Describe(ClassBuilder<SceneOperation>& type) {
  type.Field("allowSceneActivation", &SceneOperation::allowSceneActivation, kScript)
      .Event("OnCompleted", &SceneOperation::OnCompleted);
}

void KeepAcrossScenes(const Ref<Object>& object) {
  const auto component = object.As<Component>();
  if (const auto gameObject = component ? component->gameObject() : object.As<GameObject>()) {
    Slot<SceneList>().Keep(gameObject->transform()->root()->gameObject());
  }
}

Ref<Scene> Scenes::Active() {
  return Slot<SceneList>().loaded.front();
}

std::vector<Ref<Scene>> Scenes::Loaded() {
  return Slot<SceneList>().loaded;
}

std::vector<Ref<Scene>> Scenes::Everything() {
  auto scenes = Loaded();
  scenes.push_back(Slot<SceneList>().kept);
  std::erase_if(scenes, [](const Ref<Scene>& scene) { return !scene; });  // All are gone while the run ends.
  return scenes;
}

Ref<Scene> Scenes::Named(std::string_view name) {
  for (const auto& scene : Slot<SceneList>().loaded) {
    if (scene->name() == name) return scene;
  }
  return nullptr;
}

Ref<SceneOperation> Scenes::Load(const Ref<SceneAsset>& asset, LoadSceneMode mode) {
  return Slot<SceneList>().Schedule([asset, mode] { LoadNow(*asset, mode); });
}

Ref<Scene> Scenes::LoadNow(const SceneAsset& asset, LoadSceneMode mode) {
  return Slot<SceneList>().Load(asset, mode);
}

Ref<SceneOperation> Scenes::Unload(const Ref<Scene>& scene) {
  return Slot<SceneList>().Schedule([scene] {
    // Checked when the work runs, not when it is requested. The kept scene is passed over.
    if (scene && scene != Slot<SceneList>().kept) Slot<SceneList>().Unload(scene);
  });
}

Delegate<void(Ref<Scene>, LoadSceneMode)>& Scenes::OnLoaded() {
  return Slot<SceneList>().onLoaded;
}

Delegate<void(std::string)>& Scenes::OnUnloaded() {
  return Slot<SceneList>().onUnloaded;
}

}  // namespace engine
