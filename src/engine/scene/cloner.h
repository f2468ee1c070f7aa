#pragma once

#include <unordered_map>

#include "engine/scene/component.h"

namespace engine {

/// Copies trees of objects. One cloner serves trees that refer to each other, such as the roots of a scene:
/// `CopyTree` for each, then `CopyMembers` once, then `Place` and `Wake` for each copy.
class Cloner {
 public:
  /// Makes the objects and their components, with nothing set yet.
  Ref<GameObject> CopyTree(const GameObject& original);
  void CopyMembers();

  /// The counterpart of a copied object or component; anything else is answered as it is.
  Ref<Object> CopyOf(const Ref<Object>& original) const;

  /// Copies an object that is not part of a tree.
  Ref<Object> CopyLoose(Object& original);

  static void Place(const Ref<GameObject>& copy, Scene& scene);
  static void Wake(const Ref<GameObject>& copy);
  /// Places and wakes.
  static void Attach(const Ref<GameObject>& copy, const Ref<Transform>& parent, bool keepWorld);

 private:
  void CopySaved(Object& from, Object& to);
  void Remap(const Type& type, void* value);

  std::unordered_map<const Object*, Ref<Object>> m_copies;
  std::vector<Ref<Component>> m_components;  // The originals, parents first.
};

}  // namespace engine
