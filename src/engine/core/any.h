#pragma once

#include "engine/core/type.h"

namespace engine {

/// A value of any describable type, or nothing: the argument of a message, or whatever a script stores.
class Any {
 public:
  Any() = default;
  Any(std::nullptr_t) {}
  Any(const char* text) : Any(std::string(text)) {}
  Any(std::string_view text) : Any(std::string(text)) {}
  template <std::derived_from<Object> T>
  Any(T* object) : Any(Ref<Object>(object)) {}
  template <class T>
  requires(!std::is_pointer_v<T> && !std::is_array_v<T>) Any(const T& value)
      : Any(Copy(TypeOf<T>(), &value)) {}

  Any(const Any& other);
  Any(Any&& other) noexcept;
  Any& operator=(Any other) noexcept;
  ~Any();

  /// A default-constructed value of the type.
  static Any Default(const Type& type);
  static Any Copy(const Type& type, const void* value);

  bool empty() const { return !m_type; }
  /// Null when empty.
  const Type* type() const { return m_type; }
  void* data() { return m_data; }
  const void* data() const { return m_data; }

  /// The object that it refers to, if it holds a reference.
  Ref<Object> object() const;

  /// The value if it is exactly a `T`.
  template <class T>
  const T* If() const {
    return m_type == &TypeOf<T>() ? static_cast<const T*>(m_data) : nullptr;
  }

  /// The value converted as by `Convert`, or nothing.
  template <class T>
  std::optional<T> TryAs() const {
    T value{};
    return ConvertTo(TypeOf<T>(), &value) ? std::optional<T>(std::move(value)) : std::nullopt;
  }

  /// The value converted as by `Convert`; throws when it does not fit.
  template <class T>
  T As() const {
    T value{};
    if (!ConvertTo(TypeOf<T>(), &value)) ThrowMismatch(TypeOf<T>());
    return value;
  }

  bool ConvertTo(const Type& type, void* to) const;

 private:
  [[noreturn]] void ThrowMismatch(const Type& wanted) const;

  const Type* m_type = nullptr;
  void* m_data = nullptr;
};

}  // namespace engine
