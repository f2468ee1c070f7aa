#pragma once

#include "engine/core/class.h"
#include "engine/scene/script_charge.h"

namespace engine {

class Component;
class Scene;
class Transform;

/// Where to look for components.
enum class Search {
  Self,
  ActiveChildren,  ///< The object and its descendants, depth first, leaving out those switched off.
  AllChildren,
  ActiveParents,  ///< The object and its ancestors, nearest first.
  AllParents,
};

/// The typed searches for components, which a game object and a component offer alike.
template <class Host>
class ComponentSearches {
 public:
  template <class T>
  Ref<T> GetComponent() const {
    return First<T>(Search::Self);
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return First<T>(includeInactive ? Search::AllChildren : Search::ActiveChildren);
  }
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return First<T>(includeInactive ? Search::AllParents : Search::ActiveParents);
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return All<T>(Search::Self);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return All<T>(includeInactive ? Search::AllChildren : Search::ActiveChildren);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
    return All<T>(includeInactive ? Search::AllParents : Search::ActiveParents);
  }

 private:
  template <class T>
  Ref<T> First(Search search) const {
    return static_cast<T*>(static_cast<const Host*>(this)->FindComponent(ClassOf<T>(), search).object());
  }

  template <class T>
  std::vector<Ref<T>> All(Search search) const {
    std::vector<Ref<T>> found;
    for (const RefBase& component : static_cast<const Host*>(this)->FindComponents(ClassOf<T>(), search)) {
      found.emplace_back(static_cast<T*>(component.object()));
    }
    return found;
  }
};

/// A node of a scene or of a template: a name, a transform and components.
class GameObject final : public Object, public ComponentSearches<GameObject> {
 public:
  /// A new active object: at the origin of `parent` and on its layer, or else a root of the active scene.
  static Ref<GameObject> Create(std::string name = "New Game Object", const Ref<Transform>& parent = nullptr);

  /// The root of a new template. A template is in no scene, never wakes, and lives while its root is
  /// referenced; see `Instantiate`.
  static Ref<GameObject> CreateTemplate(std::string name);

  /// The first active object of that name in the loaded scenes. "A/B" is the child B of any A, and "/A" a
  /// root.
  static Ref<GameObject> Find(std::string_view path);
  static std::vector<Ref<GameObject>> FindWithTag(std::string_view tag);

  ~GameObject() override;

  /// What a game object that a script makes is charged to it: the object, its transform, and what it takes
  /// to reach them from a script.
  static constexpr std::size_t kChargedBytes = 1024;

  const Ref<Transform>& transform() const { return m_transform; }
  /// Nothing for a template.
  Ref<Scene> scene() const;
  bool isTemplate() const { return m_isTemplate; }

  bool activeSelf() const { return m_activeSelf; }
  /// In a scene, and active with all its ancestors.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  /// From 0 to 31; see `Layers`.
  int layer() const { return m_layer; }
  void SetLayer(int layer);
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }

  /// On an active object, `Awake` and `OnEnable` run inside the call. A kind of transform takes the place of
  /// the plain one, whose references then lead to it.
  Ref<Component> AddComponent(const Class& type);
  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T*>(AddComponent(ClassOf<T>()).object());
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    Ref<T> component = GetComponent<T>();
    return component ? component : AddComponent<T>();
  }

  /// The transform comes first. Copy the list before calling anything that might change it.
  const std::vector<Ref<Component>>& components() const { return m_components; }
  Ref<Component> FindComponent(const Class& type, Search search) const;
  std::vector<Ref<Component>> FindComponents(const Class& type, Search search) const;

  /// Calls the described method of that name on every component that has one, also a disabled one; a method
  /// without parameters is called without the arguments. Each call is a boundary. False when nobody has the
  /// method or the object is inactive.
  bool SendMessage(std::string_view method, std::initializer_list<Any> arguments = {});
  /// The same for the object and its active descendants.
  bool BroadcastMessage(std::string_view method, std::initializer_list<Any> arguments = {});
  /// The same for the object and its ancestors.
  bool SendMessageUpwards(std::string_view method, std::initializer_list<Any> arguments = {});

  static void Describe(ClassBuilder<GameObject>& type);

 private:
  friend class Cloner;
  friend class Component;
  friend class Scene;
  friend class Transform;

  GameObject() = default;
  void Dismantle() override;
  void RetireTree();
  void ReplaceTransform(const Ref<Transform>& successor);
  /// Brings a template's tree into the world without waking it.
  void LeaveTemplate();
  /// Recomputes `activeInHierarchy` below here, then wakes, enables and disables components to match.
  void RefreshActivity();
  void CollectActivityChanges(bool parentIsActive, std::vector<Ref<Component>>& changed);
  bool Deliver(Search search, std::string_view method, std::span<const Any> arguments);

  Ref<Transform> m_transform;
  std::vector<Ref<Component>> m_components;
  WeakRef<Scene> m_scene;  // Of a root.
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_isTemplate = true;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_beingDestroyed = false;
  ScriptCharge m_charge{kChargedBytes};
};

/// The components of that class on the active objects of all loaded scenes.
std::vector<Ref<Component>> FindComponentsInScenes(const Class& type);

template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
  std::vector<Ref<T>> found;
  for (const RefBase& component : FindComponentsInScenes(ClassOf<T>())) {
    found.emplace_back(static_cast<T*>(component.object()));
  }
  return found;
}

template <class T>
Ref<T> FindObjectOfType() {
  const auto found = FindObjectsOfType<T>();
  return found.empty() ? nullptr : found.front();
}

/// Copies an object with its descendants and their saved members, and wakes the copy. References within the
/// original lead to their counterparts in the copy. Given a component, it copies its object and answers the
/// counterpart; given anything else, it copies the saved members. The copy keeps the name.
///
/// Under a `parent`, the original's local placement is kept, or with `keepWorld` its place in the world.
Ref<Object> InstantiateObject(const Ref<Object>& original, const Ref<Transform>& parent = nullptr,
                              bool keepWorld = false);

template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = nullptr, bool keepWorld = false) {
  return static_cast<T*>(InstantiateObject(original, parent, keepWorld).object());
}

/// Lets a game object, or a component's, outlive scene loads. For a child it is its root that is kept.
void KeepAcrossScenes(const Ref<Object>& object);

}  // namespace engine
