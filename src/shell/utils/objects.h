#pragma once

#include "engine/scene/component.h"

namespace engine {
class MeshCollider;
class Shader;
}  // namespace engine

/// Finding, making and walking trees of scene objects.
namespace playpen::QVUtils {

/// The first direct child of that name, active or not; nothing without a parent.
engine::Ref<engine::GameObject> FindGameObjectByName(const engine::Ref<engine::GameObject>& parent,
                                                     std::string_view name);

/// Tries the direct children first, and then searches below each in the same way.
engine::Ref<engine::GameObject> FindGameObjectByNameInAllChildren(
    const engine::Ref<engine::GameObject>& parent, std::string_view name);

/// The component on what `FindGameObjectByNameInAllChildren` finds.
template <class T>
engine::Ref<T> FindComponent(const engine::Ref<engine::GameObject>& go, std::string_view name) {
  const auto found = FindGameObjectByNameInAllChildren(go, name);
  return found ? found->GetComponent<T>() : nullptr;
}

/// Instantiates a built-in template. Throws when there is none at that path.
engine::Ref<engine::GameObject> InstantiatePrefab(const std::string& prefabFullpath,
                                                  const engine::Ref<engine::GameObject>& parent = nullptr);
/// The copy is already at that place in the world when it wakes.
engine::Ref<engine::GameObject> InstantiatePrefab(const std::string& prefabFullpath, engine::Vector3 pos,
                                                  engine::Quaternion rotation,
                                                  const engine::Ref<engine::GameObject>& parent);

/// Puts `child` at the origin of `parent`, or of the scene, unturned and unscaled. Answers `child`.
engine::Ref<engine::GameObject> AddChild(const engine::Ref<engine::GameObject>& parent,
                                         const engine::Ref<engine::GameObject>& child,
                                         bool layerFollowParent);

/// The mask of the named layers.
int CalcLayer(const std::vector<std::string>& layers);

/// Moves every active object of the tree that has a renderer to the layer.
void SetAllRenderersLayer(engine::GameObject& go, std::string_view layerName);

/// Gives every renderer of the tree, active or not, its own material with that shader.
void SetShader(engine::GameObject& go, const engine::Ref<engine::Shader>& shader);

/// Replaces the mesh colliders of the tree's active objects with one on `target`.
engine::Ref<engine::MeshCollider> CombineMeshCollidersToTarget(engine::GameObject& target,
                                                               bool destroyRigidbody);

/// Around the meshes of the tree's active objects. Without any, its minimum lies above its maximum.
engine::Bounds CalcGamaObjectBoundsInWorld(const engine::GameObject& go);

}  // namespace playpen::QVUtils
