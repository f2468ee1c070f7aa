/*
 * Holds one value in its own heap block, with the `Type` that knows how to construct, assign and
 * destroy it. Copies go through `Copy`, moves just hand over the block, and an empty `Any` has
 * neither type nor block.
 */
#include "engine/core/any.h"

#include "engine/core/class.h"

namespace engine {

Any::Any(const Any& other) : Any(other.m_type ? Copy(*other.m_type, other.m_data) : Any()) {}

Any::Any(Any&& other) noexcept
    : m_type(std::exchange(other.m_type, nullptr)), m_data(std::exchange(other.m_data, nullptr)) {}

// The argument is already a copy, so self-assignment is harmless, and the old value goes when it
// is destroyed.
Any& Any::operator=(Any other) noexcept {
  std::swap(m_type, other.m_type);
  std::swap(m_data, other.m_data);
  return *this;
}

Any::~Any() {
  if (m_type) m_type->destroy(m_data);
  ::operator delete(m_data);
}

Any Any::Default(const Type& type) {
  Any any;
  any.m_data = ::operator new(type.size);
  type.construct(any.m_data);
  // Set last: if `construct` throws, the destructor frees the block without destroying a value
  // that never came to be.
  any.m_type = &type;
  return any;
}

Any Any::Copy(const Type& type, const void* value) {
  // Copies what the other one holds, so that an `Any` never nests in another.
  if (type.kind == Kind::Any) return *static_cast<const Any*>(value);
  Any any = Default(type);
  type.assign(any.m_data, value);
  return any;
}

Ref<Object> Any::object() const {
  return m_type && m_type->kind == Kind::Object ? static_cast<const RefBase*>(m_data)->object() : nullptr;
}

bool Any::ConvertTo(const Type& type, void* to) const {
  return Convert(TypeOf<Any>(), this, type, to);
}

void Any::ThrowMismatch(const Type& wanted) const {
  const Ref<Object> held = object();
  const std::string found = held ? held->GetClass().name() : m_type ? m_type->Name() : "nothing";
  throw Error("Expected " + wanted.Name() + ", got " + found);
}

}  // namespace engine
