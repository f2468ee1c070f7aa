#pragma once

#include "engine/script/bridge/machine.h"

namespace engine::lua {

/// Gives the metatable on top of the stack the arithmetic, equality and text form of vectors, colours,
/// quaternions and rectangles.
void AddOperators(lua_State* L);

}  // namespace engine::lua
