#pragma once

#include "engine/script/bridge/box.h"

// Fields, properties and methods as scripts reach them.

namespace engine::lua {

void PushInstanceMetatable(lua_State* L, const Class& described);

/// Null when scripts see no such member.
Binding* FindBinding(lua_State* L, const Class& described, std::string_view name);

/// Pushes "IsNull" when that is the name and the class an object's. It is no described method, since it alone
/// is meant for destroyed objects.
bool PushIsNull(lua_State* L, const Class& described, std::string_view name);

/// Pushes a method's function, or the value of a field or a property: of the box at index 1, or a static one.
void PushMember(lua_State* L, Binding& binding);
/// Sets a field or a property to the value at index 3.
void SetValue(lua_State* L, Binding& binding);

[[noreturn]] void ThrowNoMember(lua_State* L, std::string_view owner, int keyIndex);

}  // namespace engine::lua
