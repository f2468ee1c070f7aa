#pragma once

#include "engine/script/bridge/box.h"

// Fields, properties and methods as scripts reach them.

namespace engine::lua {

/// The metatable of a class's boxes. It learns each member when that is first asked for.
void PushInstanceMetatable(lua_State* L, const Class& described);

/// Pushes what stands for a member in a class's table of known members: a method's function, or else the
/// address of a `Binding`. False, with nothing pushed, when scripts see no such member.
bool PushMember(lua_State* L, const Class& described, std::string_view name);

/// Pushes a field or a property of the box at index 1, or a static one.
void GetValue(lua_State* L, Binding& binding);
/// Sets it to the value at index 3.
void SetValue(lua_State* L, Binding& binding);

[[noreturn]] void ThrowNoMember(lua_State* L, std::string_view owner, int keyIndex);

}  // namespace engine::lua
