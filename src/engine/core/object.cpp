/*
 * Keeps track of objects from creation to the freeing of their memory. New links an object into
 * the table's list; Destroy marks it and queues it, and the next sweep dismantles it, turns its
 * references false and deletes it. An object that loses its last strong reference skips the queue
 * and is deleted at once, without Dismantle. The handle is separate from the object and outlives
 * it until both counts are 0, so a reference left over can still tell that its object is gone.
 */
#include "engine/core/object.h"

#include <vector>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

/// Every live object, and those on their way out. Empty between two runtimes.
class ObjectTable {
 public:
  static ObjectTable& Get() {
    static auto& table = *new ObjectTable;  // Never freed: references may outlive static destructors.
    return table;
  }

  void Adopt(Object& object) {
    // Gives back the count that the constructor set aside for New. The caller must hold a
    // reference by now, as nothing here handles a count that falls to 0.
    --object.m_handle->strong;
    object.m_listed = true;
    object.m_older = std::exchange(m_newest, &object);
    if (object.m_older) object.m_older->m_newer = &object;
  }

  /// Cuts the object off from its references.
  void Unlist(Object& object) {
    object.m_handle->object = nullptr;
    if (object.m_older) object.m_older->m_newer = object.m_newer;
    (object.m_newer ? object.m_newer->m_older : m_newest) = object.m_older;
  }

  void Retire(Object& object) {
    // A null pointer in the handle means the object is already unlisted; going on would unlink it
    // twice and queue it for a second delete.
    if (!object.m_handle->object) return;
    object.m_doomed = object.m_dismantled = true;
    Unlist(object);
    m_retired.push_back(&object);
  }

  void Doom(Object& object) {
    // The permission is asked first, so a refused object is not marked as doomed. The queue holds
    // a strong reference, which keeps the object alive until the sweep, and the mark keeps a
    // repeated call from queueing it again.
    if (Allows(object) && !std::exchange(object.m_doomed, true)) m_doomed.emplace_back(&object);
  }

  // The reference is weak, so a pending delay does not keep the object alive.
  void DoomAt(Object& object, double time) { m_scheduled.push_back({&object, time}); }

  void DestroyNow(const Ref<Object> object) {
    if (!object || !Allows(*object) || std::exchange(object->m_dismantled, true)) return;
    object->m_doomed = true;
    Guarded(*object, "Destroy", [&] { object->Dismantle(); });
    // An error in Dismantle is logged and does not stop the object's end. Dismantle may itself
    // have retired the object, and then the reference tests false here.
    if (object) Retire(*object);
  }

  void Sweep() {
    std::erase_if(m_scheduled, [this](const Scheduled& entry) {
      const bool due = Time::HasReached(entry.time);
      if (due && entry.object) Doom(*entry.object.get());
      return due || !entry.object;
    });
    // Dismantling and destructors may doom or retire further objects. Each list is swapped for an
    // empty one before it is walked, so additions land in the new list and are handled in another
    // round.
    while (!m_doomed.empty() || !m_retired.empty()) {
      for (const auto& object : std::exchange(m_doomed, {})) DestroyNow(object);
      for (Object* object : std::exchange(m_retired, {})) delete object;
    }
  }

  void FreeAll() {
    m_scheduled.clear();
    // References to all listed objects turn false before the first destructor of the round runs.
    // Another round follows if destructors made new objects. Retire does not call Dismantle, so
    // these objects end without it.
    do {
      while (m_newest) Retire(*m_newest);
      Sweep();
    } while (m_newest);
  }

  std::size_t Count(const Class& type) const {
    std::size_t count = 0;
    for (const Object* object = m_newest; object; object = object->m_older) {
      count += object->GetClass().Is(type);
    }
    return count;
  }

 private:
  struct Scheduled {
    WeakRef<Object> object;
    double time;
  };

  static bool Allows(const Object& object) {
    if (object.CanBeDestroyed()) return true;
    Log::Error("The {} of \"{}\" cannot be destroyed on its own", object.GetClass().name(), object.name());
    return false;
  }

  Object* m_newest = nullptr;
  // Strong references here, weak ones in the schedule, and plain pointers in the retired list,
  // whose objects the table itself must delete.
  std::vector<Ref<Object>> m_doomed;
  std::vector<Scheduled> m_scheduled;
  std::vector<Object*> m_retired;
};

// The strong count of 1 stands in for `New`, so that a constructor may hand out references to `this`.
Object::Object() : m_handle(new detail::Handle{.object = this, .strong = 1, .weak = 1}) {}

Object::~Object() {
  if (!m_listed) --m_handle->strong;
  m_handle->object = nullptr;
  detail::ReleaseWeak(m_handle);
}

const Class& Object::GetClass() const {
  if (m_class) return *m_class;
  const Class& nearest = detail::NearestClass(typeid(*this));
  // Inside a constructor, typeid gives the class built so far, so nothing is remembered before the
  // object is listed. A class that merely inherits a description is looked up on each call.
  if (m_listed && nearest.Describes(typeid(*this))) m_class = &nearest;
  return nearest;
}

void Object::Retire(Object& object) {
  ObjectTable::Get().Retire(object);
}

void Object::SwapIdentities(Object& old, Object& successor) {
  // The counts travel with the handles, so the references that kept `old` alive now keep
  // `successor` alive. Both objects take part in the exchange and must still be live.
  std::swap(old.m_handle, successor.m_handle);
  old.m_handle->object = &old;
  successor.m_handle->object = &successor;
}

void Object::Describe(ClassBuilder<Object>& type) {
  type.Property("name", &Object::name, &Object::SetName)
      .Static("Destroy", [](Ref<Object> object) { Destroy(object); })
      .Static("Destroy", [](Ref<Object> object, float delay) { Destroy(object, delay); })
      .Static("DestroyImmediate", [](Ref<Object> object) { DestroyImmediate(object); });
}

void Operation::Describe(ClassBuilder<Operation>& type) {
  type.Property("isDone", &Operation::isDone).Property("progress", &Operation::progress);
}

void Destroy(const RefBase& object) {
  Destroy(object.object());
}

void Destroy(Object* object) {
  if (object) ObjectTable::Get().Doom(*object);
}

void Destroy(const RefBase& object, float delay) {
  if (delay <= 0) return Destroy(object);
  if (object) ObjectTable::Get().DoomAt(*object.object(), Time::precise() + delay);
}

void DestroyImmediate(const RefBase& object) {
  // References turn false inside the call, but the memory stays until the next sweep, so an object
  // may do this from its own method.
  ObjectTable::Get().DestroyNow(object.object());
}

std::size_t CountLiveObjects(const Class& type) {
  return ObjectTable::Get().Count(type);
}

namespace detail {

void ReleaseLastStrong(Handle* handle) {
  if (Object* object = handle->object) {
    // Unlisting first makes weak references test false before the destructor runs.
    ObjectTable::Get().Unlist(*object);
    delete object;  // Gives up the object's own weak count, and with it the handle.
  } else if (handle->weak == 0) {
    delete handle;
  }
}

void ReleaseWeak(Handle* handle) {
  // Whichever count reaches 0 last frees the handle; the object's own weak count keeps it in place
  // through the destructor.
  if (--handle->weak == 0 && handle->strong == 0) delete handle;
}

void ThrowMissingObject(bool wasDestroyed) {
  throw MissingObject(wasDestroyed ? "The object has been destroyed" : "The reference is empty");
}

void Adopt(Object& object) {
  ObjectTable::Get().Adopt(object);
}

void SweepObjects() {
  ObjectTable::Get().Sweep();
}

void FreeAllObjects() {
  ObjectTable::Get().FreeAll();
}

}  // namespace detail
}  // namespace engine
