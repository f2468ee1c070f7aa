#pragma once

#include "engine/scene/game_object.h"

namespace engine {

/// What a ".scene" file holds: templates that are instantiated together, and may refer to each other.
class SceneAsset : public Object {
 public:
  std::vector<Ref<GameObject>> roots;
};

/// A loaded scene. It owns its objects.
class Scene : public Object {
 public:
  const std::vector<Ref<GameObject>>& roots() const { return m_roots; }

  static void Describe(ClassBuilder<Scene>& type);

 private:
  friend class Cloner;
  friend class GameObject;
  friend class SceneList;
  friend class Transform;

  bool CanBeDestroyed() const override { return false; }
  void AddRoot(const Ref<GameObject>& root);
  void DestroyRoots();
  void End();

  std::vector<Ref<GameObject>> m_roots;
};

enum class LoadSceneMode { Single, Additive };

/// A load or an unload that takes effect at the start of a frame, in the order of the requests.
class SceneOperation : public Operation {
 public:
  /// While false, the operation waits at a progress of 0.9, and those behind it wait too.
  bool allowSceneActivation = true;
  Action OnCompleted;

  bool isDone() const override { return m_done; }
  float progress() const override { return m_done ? 1 : m_reached ? 0.9f : 0; }

  static void Describe(ClassBuilder<SceneOperation>& type);

 private:
  friend class SceneList;

  Action m_work;
  bool m_reached = false;
  bool m_done = false;
};

/// The loaded scenes. A run begins with one empty scene.
namespace Scenes {

/// The scene that new objects go to: the oldest loaded one.
Ref<Scene> Active();
std::vector<Ref<Scene>> Loaded();
/// The loaded scenes, and the one that holds what is kept across loads.
std::vector<Ref<Scene>> Everything();
Ref<Scene> Named(std::string_view name);

/// Loads at the start of the next frame. `Single` destroys all other scenes first.
Ref<SceneOperation> Load(const Ref<SceneAsset>& asset, LoadSceneMode mode = LoadSceneMode::Single);
/// Loads inside the call: for the first scene, and for tests.
Ref<Scene> LoadNow(const SceneAsset& asset, LoadSceneMode mode = LoadSceneMode::Single);
/// Unloads at the start of the next frame. The last scene stays, with a warning.
Ref<SceneOperation> Unload(const Ref<Scene>& scene);

/// Raised after the scene's objects have woken and before they start.
Delegate<void(Ref<Scene>, LoadSceneMode)>& OnLoaded();
/// Raised with the name, after the scene's objects have been destroyed.
Delegate<void(std::string)>& OnUnloaded();

}  // namespace Scenes
}  // namespace engine
