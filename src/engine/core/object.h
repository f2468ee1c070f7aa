#pragma once

#include <string>

#include "engine/core/error.h"
#include "engine/core/ref.h"

namespace engine {

class Class;
template <class T>
class ClassBuilder;

/// The base of everything that a script or a template can name. Made with `New`, held through `Ref`.
///
/// An object ends when its last reference goes, when it is destroyed, or with the runtime. By the time its
/// destructor runs, other objects may be gone too: a destructor tests a reference before using it.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return m_name; }
  virtual void SetName(std::string name) { m_name = std::move(name); }

  /// The description of the object's class, or of its nearest described base.
  const Class& GetClass() const;

  /// True from `Destroy` on, while references still test true until the sweep.
  bool isDoomed() const { return m_doomed; }

  static void Describe(ClassBuilder<Object>& type);

 protected:
  /// False for a part of another object, which `Destroy` then refuses with an error.
  virtual bool CanBeDestroyed() const { return true; }

  /// Called once when the object is destroyed on purpose, while references to it still work.
  virtual void Dismantle() {}

  /// Turns references to `object` false. Its memory stays until the sweep, as its code may be running.
  static void Retire(Object& object);

  /// Makes the references to `old` lead to `successor`, and the other way round.
  static void SwapIdentities(Object& old, Object& successor);

 private:
  friend class ObjectTable;
  friend detail::Handle* detail::HandleOf(const Object*);

  detail::Handle* m_handle;
  mutable const Class* m_class = nullptr;
  Object* m_older = nullptr;
  Object* m_newer = nullptr;
  bool m_listed = false;
  bool m_doomed = false;
  bool m_dismantled = false;
  std::string m_name;
};

/// An object that is plain data with an identity. Files hold it in place rather than by path, and cloning
/// its holder copies it.
class Record : public Object {};

/// Something that takes frames to finish, and that a routine can `co_await`.
class Operation : public Object {
 public:
  virtual bool isDone() const = 0;
  /// From 0 to 1.
  virtual float progress() const { return isDone() ? 1 : 0; }

  static void Describe(ClassBuilder<Operation>& type);
};

namespace detail {

inline Handle* HandleOf(const Object* object) {
  return object ? object->m_handle : nullptr;
}

/// Takes over a new object to which the caller already holds a reference.
void Adopt(Object& object);

/// Destroys the doomed objects and frees the retired ones.
void SweepObjects();

/// Ends every object that is left, which also breaks cycles of references.
void FreeAllObjects();

}  // namespace detail

template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments) {
  Ref<T> object(new T(std::forward<Arguments>(arguments)...));
  detail::Adopt(*object.object());
  return object;
}

/// Destroys the object at the frame's next sweep. An empty reference is fine.
void Destroy(const RefBase& object);
void Destroy(Object* object);

/// Destroys the object after `delay` seconds of scaled time.
void Destroy(const RefBase& object, float delay);

/// Destroys the object inside the call.
void DestroyImmediate(const RefBase& object);

/// How many objects of the class, or of classes derived from it, are alive.
std::size_t CountLiveObjects(const Class& type);

}  // namespace engine
