#pragma once

#include <array>
#include <unordered_map>

#include "engine/core/class.h"

namespace engine::lua {

/// A member as one environment uses it.
struct Binding {
  const Member* member = nullptr;
  const void* name = nullptr;  ///< The address of its name as a Lua string, which is never collected.
  int function = 0;            ///< The registry's slot of a method's Lua function.
  bool isScalarOnly = false;
  const Class* accepted =
      nullptr;  ///< The class last found to have the member, which spares the next search.
};

/// The members that an environment has used. Lua keeps one copy of each short string, so the address of a
/// name finds a member again without a look at its text.
struct Bindings {
  struct Recent {
    const Class* described = nullptr;
    const void* name = nullptr;
    Binding* binding = nullptr;
  };

  /// The one place where that pair may have been noted.
  Recent& RecentFor(const Class* described, const void* name) {
    constexpr int kAlignmentBits = 4;
    const auto mixed = reinterpret_cast<std::uintptr_t>(described) ^ reinterpret_cast<std::uintptr_t>(name);
    return recent[(mixed >> kAlignmentBits) % recent.size()];
  }

  std::unordered_map<const Member*, Binding> all;
  std::array<Recent, 512> recent;
};

}  // namespace engine::lua
