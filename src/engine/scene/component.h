#pragma once

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace engine {

/// A piece of behaviour on a game object. Every call from the engine into a hook is a boundary: an error is
/// logged and the frame goes on.
class Component : public Object, public ComponentSearches<Component> {
 public:
  Ref<GameObject> gameObject() const { return m_gameObject.Lock(); }
  Ref<Transform> transform() const;

  /// A component goes by its object's name.
  const std::string& name() const override;
  void SetName(std::string name) override;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  bool isActiveAndEnabled() const { return m_running; }
  /// True once `Awake` has been called; never in a template.
  bool isAwake() const { return m_awake; }

  /// Runs the routine's first step inside the call and answers it as a handle. It is stopped when the
  /// component is destroyed or its object deactivated, but not when the component is merely disabled. On an
  /// inactive object this logs an error and stops the routine.
  Ref<RoutineState> StartRoutine(const Routine& routine);
  void StopAllRoutines();

  /// Calls the described method of that name after `delay` seconds of scaled time. Delayed calls end with the
  /// component, and go on while it is disabled or inactive.
  void Invoke(std::string method, float delay);
  void InvokeRepeating(std::string method, float delay, float interval);
  /// A delayed call without a name.
  void InvokeAfter(float delay, Action action);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  Ref<Component> FindComponent(const Class& type, Search search) const;
  std::vector<Ref<Component>> FindComponents(const Class& type, Search search) const;

  static void Describe(ClassBuilder<Component>& type);

 protected:
  /// Once, when the object is first active, with all saved members set. Also for a disabled component.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first update of any kind.
  virtual void Start() {}
  virtual void OnDisable() {}
  /// Only after an `Awake`. References to the component and to its whole tree still work.
  virtual void OnDestroy() {}

  // These reach every woken component of an active object.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*isPaused*/) {}
  virtual void OnApplicationQuit() {}
  /// The object, or one of its ancestors, has a new parent.
  virtual void OnTransformParentChanged() {}
  /// A direct child has come, gone or changed its place in the order.
  virtual void OnTransformChildrenChanged() {}

  void Dismantle() override;

 private:
  friend class GameObject;
  friend class Transform;
  friend class World;

  // To be overridden, never called: these take a component that has no such hook out of that pass.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  enum Pass : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kPassCount };
  static constexpr int kNotInPass = -1;
  static constexpr int kHasNoHook = -2;

  /// Wakes, enables or disables to match the flags.
  void Refresh();
  /// Everything of destruction that the component itself gets to see.
  void Finish();

  WeakRef<GameObject> m_gameObject;
  std::vector<Ref<RoutineState>> m_routines;
  int m_placeInPass[kPassCount] = {kNotInPass, kNotInPass, kNotInPass};
  bool m_enabled = true;
  bool m_awake = false;
  bool m_running = false;
  bool m_started = false;
  bool m_finished = false;
};

/// An object's place in the world and in its tree. It ends only with its object.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return m_localPosition; }
  Quaternion localRotation() const { return m_localRotation; }
  Vector3 localEulerAngles() const { return ToEuler(m_localRotation); }
  Vector3 localScale() const { return m_localScale; }
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const { return localToWorldMatrix()[3]; }
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return ToEuler(rotation()); }
  /// The scale in the world, exact unless a rotated child of an unevenly scaled parent is skewed.
  Vector3 lossyScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  /// Both along the object's own axes.
  void Translate(Vector3 offset) { SetPosition(position() + rotation() * offset); }
  void Rotate(Vector3 degrees) { SetLocalRotation(m_localRotation * FromEuler(degrees)); }
  void RotateAround(Vector3 point, Vector3 axis, float degrees);

  const Matrix4& localToWorldMatrix() const;
  /// An axis with a scale of 0 maps to 0, here and in the inverse transforms.
  Matrix4 worldToLocalMatrix() const;
  /// Changes whenever the place in the world may have: compare it to skip work for what has not moved.
  std::uint32_t worldVersion() const;

  Vector3 TransformPoint(Vector3 point) const { return MultiplyPoint(localToWorldMatrix(), point); }
  Vector3 TransformVector(Vector3 vector) const { return MultiplyVector(localToWorldMatrix(), vector); }
  Vector3 InverseTransformPoint(Vector3 point) const { return MultiplyPoint(worldToLocalMatrix(), point); }
  Vector3 InverseTransformVector(Vector3 vector) const {
    return MultiplyVector(worldToLocalMatrix(), vector);
  }

  Ref<Transform> parent() const { return m_parent.Lock(); }
  Ref<Transform> root() const;
  /// Makes it the last child. Throws for a cycle, for a tree that is being destroyed, and between a template
  /// and a scene.
  void SetParent(const Ref<Transform>& parent, bool keepWorld = true);
  /// Also true of the transform itself.
  bool IsChildOf(const Ref<Transform>& ancestor) const;

  int childCount() const { return static_cast<int>(m_children.size()); }
  /// From 0; throws outside the children.
  Ref<Transform> GetChild(int index) const;
  /// A copy, safe to walk while changing the tree.
  std::vector<Ref<Transform>> children() const;
  /// The descendant at a path such as "Body/Arm", active or not; the transform itself for "".
  Ref<Transform> Find(std::string_view path) const;

  int GetSiblingIndex() const;
  /// The index is clamped.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  static void Describe(ClassBuilder<Transform>& type);

 protected:
  // For kinds of transform whose position follows from other values. Both are also called in templates.
  /// After every `SetLocalPosition`, which is also the last thing that `SetParent` with `keepWorld` does.
  virtual void OnLocalPositionSet() {}
  /// After getting a new parent with the local values kept, and after taking a plain transform's place.
  virtual void OnAttached() {}
  /// Sets the position without `OnLocalPositionSet`.
  void PlaceLocally(Vector3 position);

 private:
  friend class GameObject;

  bool CanBeDestroyed() const override { return false; }
  void Invalidate();
  /// The parent's children or the scene's roots; null for the root of a template.
  std::vector<Ref<GameObject>>* siblings() const;
  void Detach();
  void Notify(void (Component::*hook)(), const char* entry, Search search) const;

  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale{1, 1, 1};
  WeakRef<Transform> m_parent;
  std::vector<Ref<GameObject>> m_children;
  mutable Matrix4 m_localToWorld;
  mutable std::uint32_t m_worldVersion = 0;
  mutable bool m_stale = true;
};

}  // namespace engine
