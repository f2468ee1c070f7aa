#pragma once

#include "engine/script/bridge/machine.h"

// The tables that stand for classes: they construct, and hold static members, enumerators and nested classes.

namespace engine::lua {

/// Makes every registered class a global. Each is made when it is first read, so this costs next to nothing.
void OpenClassGlobals(lua_State* L);

void PushClassTable(lua_State* L, const Class& described);
/// Null for anything but a class's table.
const Class* ToClass(lua_State* L, int index);

}  // namespace engine::lua
