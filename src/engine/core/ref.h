#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Object;

namespace detail {

/// What references point to. It outlives its object, which is how they learn that the object is gone.
struct Handle {
  Object* object;
  std::uint32_t strong;
  std::uint32_t weak;
};

Handle* HandleOf(const Object* object);
void ReleaseLastStrong(Handle* handle);
void ReleaseWeak(Handle* handle);
[[noreturn]] void ThrowMissingObject(bool wasDestroyed);

}  // namespace detail

/// The untyped part of `Ref<T>`. All references have this layout, so type-erased code can treat them alike.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : RefBase(detail::HandleOf(object)) {}
  explicit RefBase(detail::Handle* handle) : m_handle(handle) {
    if (handle) ++handle->strong;
  }
  RefBase(const RefBase& other) : RefBase(other.m_handle) {}
  RefBase(RefBase&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  RefBase& operator=(RefBase other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~RefBase() {
    if (m_handle && --m_handle->strong == 0) detail::ReleaseLastStrong(m_handle);
  }

  /// The object, or null when there is none or it has been destroyed.
  Object* object() const { return m_handle ? m_handle->object : nullptr; }
  explicit operator bool() const { return object() != nullptr; }

  /// The object's identity, for keys of maps. It stays the same after destruction; null when empty.
  detail::Handle* handle() const { return m_handle; }

  /// A reference to a destroyed object equals an empty one.
  friend bool operator==(const RefBase& a, const RefBase& b) { return a.object() == b.object(); }
  friend bool operator==(const RefBase& a, const Object* b) { return a.object() == b; }

 protected:
  Object* Checked() const {
    Object* live = object();
    if (!live) detail::ThrowMissingObject(m_handle != nullptr);
    return live;
  }

 private:
  detail::Handle* m_handle = nullptr;
};

/// A checked, counted reference. It keeps its object alive until that is destroyed; from then on it tests
/// false, and using it throws `MissingObject`. Main thread only.
template <class T>
class Ref : public RefBase {
 public:
  using Pointee = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(static_cast<const Object*>(object)) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : RefBase(other) {}

  T* operator->() const { return static_cast<T*>(Checked()); }
  T& operator*() const { return *static_cast<T*>(Checked()); }
  /// Null instead of throwing. For immediate use: never store the result.
  T* get() const { return static_cast<T*>(object()); }

  /// The same object as a `U`, or nothing when it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(get());
  }
};

/// A reference that does not keep its object alive: for owners, parents and caches.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const T* object) : WeakRef(detail::HandleOf(object), 0) {}
  template <std::derived_from<T> U>
  WeakRef(const Ref<U>& ref) : WeakRef(ref.handle(), 0) {}
  WeakRef(const WeakRef& other) : WeakRef(other.m_handle, 0) {}
  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~WeakRef() {
    if (m_handle) detail::ReleaseWeak(m_handle);
  }

  T* get() const { return m_handle ? static_cast<T*>(m_handle->object) : nullptr; }
  Ref<T> Lock() const { return get(); }
  explicit operator bool() const { return m_handle && m_handle->object; }
  /// True when it once had an object, and that is gone.
  bool expired() const { return m_handle && !m_handle->object; }

 private:
  WeakRef(detail::Handle* handle, int) : m_handle(handle) {
    if (handle) ++handle->weak;
  }

  detail::Handle* m_handle = nullptr;
};

}  // namespace engine
