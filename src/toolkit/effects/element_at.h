#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Nothing for an index outside the list.
template <class T>
Ref<T> ElementAt(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

/// The first of exactly that name.
template <class T>
Ref<T> ElementNamed(const std::vector<Ref<T>>& list, std::string_view name) {
  for (const Ref<T>& element : list) {
    if (element && element->name() == name) return element;
  }
  return nullptr;
}

}  // namespace playpen
