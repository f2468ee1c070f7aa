#pragma once

#include "engine/script/bridge/scalars.h"

namespace engine::lua {

/// The arguments and the result of one call, on the C++ stack.
class Values {
 public:
  Values() {}  // Not defaulted, so that the buffers are never zeroed.
  ~Values() { Clear(); }
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;

  /// A new default value.
  void* Add(const Type& type) {
    if (m_count == kCapacity) throw Error("A call has too many parameters");
    void* value = type.size <= sizeof(Cell) ? &m_cells[m_count] : operator new(type.size);
    if (IsScalar(type)) {
      new (value) Scalar();
    } else {
      type.construct(value);
    }
    m_types[m_count] = &type;
    return m_pointers[m_count++] = value;
  }

  void Clear() {
    while (m_count > 0) {
      const Type& type = *m_types[--m_count];
      if (IsScalar(type)) continue;
      type.destroy(m_pointers[m_count]);
      if (type.size > sizeof(Cell)) operator delete(m_pointers[m_count]);
    }
  }

  void** pointers() { return m_pointers; }

 private:
  static constexpr int kCapacity = 24;

  struct alignas(std::max_align_t) Cell {
    unsigned char bytes[sizeof(std::string)];
  };

  Cell m_cells[kCapacity];
  void* m_pointers[kCapacity];
  const Type* m_types[kCapacity];
  int m_count = 0;
};

}  // namespace engine::lua
