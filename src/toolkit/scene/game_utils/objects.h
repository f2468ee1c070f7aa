#pragma once

#include "foundation/vocabulary.h"

/// Finding objects by path, and everyday operations on them and their components.
namespace playpen::GameUtils {

enum class StringSearchType { StartWith, Contains };

/// `path` is cut at every character of `separator`, and each piece names a direct child.
Ref<GameObject> FindGameObjectByName(const Ref<GameObject>& parent, const std::string& path,
                                     const std::string& separator);
/// The same, but the last piece need only begin, or be part of, the child's name.
Ref<GameObject> FindGameObjectStartWith(const Ref<GameObject>& parent, const std::string& path,
                                        StringSearchType searchType, const std::string& separator);

/// The object's own `T` or, with `child`, the first below it, depth first, active or not.
template <class T>
Ref<T> FindComponent(const Ref<GameObject>& object, bool child = false) {
  if (!object) return nullptr;
  return child ? object->GetComponentInChildren<T>(true) : object->GetComponent<T>();
}

template <class T>
Ref<T> GetComponent(const Ref<GameObject>& parent, const std::string& path, const std::string& separator) {
  return FindComponent<T>(FindGameObjectByName(parent, path, separator));
}

template <class T>
Ref<T> GetComponentStartWith(const Ref<GameObject>& parent, const std::string& path,
                             StringSearchType searchType, const std::string& separator) {
  return FindComponent<T>(FindGameObjectStartWith(parent, path, searchType, separator));
}

/// Adds a `T` only when the object has none.
template <class T>
Ref<T> AddBehaviour(const Ref<GameObject>& object) {
  return object ? object->GetOrAddComponent<T>() : nullptr;
}

template <class T>
void DestroyBehaviour(const Ref<GameObject>& object) {
  Destroy(FindComponent<T>(object));
}

/// False when the object has no `T`.
template <class T>
bool EnableBehaviour(const Ref<GameObject>& object, bool b) {
  const Ref<T> behaviour = FindComponent<T>(object);
  if (behaviour) behaviour->SetEnabled(b);
  return static_cast<bool>(behaviour);
}

template <class T>
bool IsBehaviourEnabled(const Ref<GameObject>& object) {
  const Ref<T> behaviour = FindComponent<T>(object);
  return behaviour && behaviour->enabled();
}

void ActiveGameObject(const Ref<GameObject>& object, bool active);
/// For the direct child of that name.
void ActiveGameObject(const Ref<GameObject>& parent, const std::string& objName, bool active);
void LuaDestroy(const Ref<Object>& object);

/// Copies the local or the world position and rotation, and the local scale either way.
void CopyTransform(const Ref<GameObject>& to, const Ref<GameObject>& from, bool local);

/// The product of the local scales from `go` up to and including `parent`, or without one to the root. When
/// `parent` is no ancestor, only `go` counts.
Vector3 GetParentTreeScale(const Ref<GameObject>& go, const Ref<GameObject>& parent);
/// The same for the sum of the local angles.
Vector3 GetParentTreeEulerAngles(const Ref<GameObject>& go, const Ref<GameObject>& parent);

void DescribeObjects(StaticBuilder& type);

}  // namespace playpen::GameUtils
