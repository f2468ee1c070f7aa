#pragma once

#include "foundation/vocabulary.h"

// Bases for classes that have one instance in a run. Each takes the deriving class as `T`.

namespace playpen {

/// The part of `MonoSingleton` that is the same for every class.
class MonoSingletonBase : public Component {
 public:
  /// Does nothing: `T::Instance()->Startup()` only makes the instance exist.
  void Startup() {}

  /// The subclass's clean-up, run by `DestroySelf`.
  virtual void Dispose() {}

  void DestroySelf();

 protected:
  struct State {
    WeakRef<Component> instance;
    bool applicationIsQuitting = false;
  };

  static Ref<Component> FindOrCreate(State& state, const engine::Class& type);

  /// The subclass's start-up, run inside `Awake`; also in a duplicate that is about to be destroyed.
  virtual void Init() {}

  // An override of either must call these.
  void Awake() override;
  void OnDestroy() override;

 private:
  virtual State& state() const = 0;
  void DiscardDuplicate();
};

/// A component that is found in the loaded scenes, or else created under the lasting root object "Boot".
/// To show it to scripts, describe `.StaticProperty("Instance", &T::Instance)`.
/// Singletons that have much in common name a `Base` that derives from `MonoSingletonBase`.
template <class T, class Base = MonoSingletonBase>
class MonoSingleton : public Base {
  using State = typename Base::State;

 public:
  /// Once any `T` has been destroyed, even a duplicate, no other is created: the answer may then be empty.
  static Ref<T> Instance() {
    State& state = Slot<StateOfClass>();
    if (Component* held = state.instance.get()) return static_cast<T*>(held);
    return static_cast<T*>(Base::FindOrCreate(state, engine::ClassOf<T>()).get());
  }

  /// The instance if there is one already: for `OnDestroy` hooks, which should create nothing.
  static Ref<T> ExistingInstance() { return static_cast<T*>(Slot<StateOfClass>().instance.get()); }

 private:
  struct StateOfClass : State {};
  State& state() const final { return Slot<StateOfClass>(); }
};

/// A plain object that is created on first use.
template <class T>
class Singleton : public Object {
 public:
  static Ref<T> Instance() {
    Ref<T>& held = Slot<Held>().instance;
    if (held) return held;
    const Ref<T> created = New<T>();
    held = created;
    created->Init();
    return created;
  }

  /// Forgets the instance without disposing of it.
  static void Release() { Slot<Held>().instance = nullptr; }

  virtual void Init() {}
  virtual void Dispose() = 0;

 private:
  struct Held {
    Ref<T> instance;
  };
};

/// A component that a loaded scene must already hold.
template <class T>
class PrefabSingleton : public Component {
 public:
  /// While there is none, every call logs an error.
  static Ref<T> Instance() {
    Ref<T>& held = Slot<Held>().instance;
    if (!held) held = engine::FindObjectOfType<T>();
    if (!held) Log::Error("No Instance");
    return held;
  }

 private:
  struct Held {
    Ref<T> instance;
  };
};

/// A component that is only constructed: it is on no object, and none of its hooks run.
template <class T>
class ActivatorSingleton : public Component {
 public:
  static Ref<T> Instance() {
    Ref<T>& held = Slot<Held>().instance;
    if (!held) held = New<T>();
    return held;
  }

 private:
  struct Held {
    Ref<T> instance;
  };
};

}  // namespace playpen
