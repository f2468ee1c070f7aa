#include "engine/script/bridge/class_tables.h"

#include "engine/script/bridge/call.h"
#include "engine/script/bridge/members.h"

namespace engine::lua {
namespace {

// Their addresses are keys of the registry.
constexpr char kClassOfTable = 0;
constexpr char kOuterTables = 0;

/// The static member or the method named at index 2, or null.
Binding* FindClassMember(lua_State* L, const Class& described) {
  Binding* binding = FindBinding(L, described, TextAt(L, 2));
  if (binding && !binding->member->isStatic && !binding->function) {
    throw Error(binding->member->FullName() + " needs an object");
  }
  return binding;
}

/// Stores the value on top of the stack in the table at index 1 under the key at index 2, and answers it.
int Remember(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, 1);
  return 1;
}

int IndexClass(lua_State* L) {
  lua_settop(L, 2);
  const Class& described = *Upvalue<const Class>(L, 1);
  if (PushIsNull(L, described, TextAt(L, 2))) return Remember(L);
  if (Binding* binding = FindClassMember(L, described)) {
    PushMember(L, *binding);
    return binding->function ? Remember(L) : 1;
  }
  for (const Class* outer = &described; outer; outer = outer->base()) {
    if (const Class* nested = Class::Named(fmt::format("{}.{}", outer->name(), TextAt(L, 2)))) {
      PushClassTable(L, *nested);
      return Remember(L);
    }
  }
  ThrowNoMember(L, described.name(), 2);
}

int NewIndexClass(lua_State* L) {
  lua_settop(L, 3);
  const Class& described = *Upvalue<const Class>(L, 1);
  Binding* binding = FindClassMember(L, described);
  if (!binding) ThrowNoMember(L, described.name(), 2);
  SetValue(L, *binding);
  return 0;
}

int Construct(lua_State* L) {
  const Class& described = *Upvalue<const Class>(L, 1);
  if (described.constructors().empty()) throw Error(described.name() + " has no constructor");
  return CallBest(L, 2, described.constructors(), nullptr, {described.name(), ""});
}

int ClassToString(lua_State* L) {
  PushText(L, Upvalue<const Class>(L, 1)->name());
  return 1;
}

void PushClassOfTable(lua_State* L) {
  PushCached(L, &kClassOfTable, [L] { lua_newtable(L); });
}

void NewClassTable(lua_State* L, const Class& described) {
  static constexpr luaL_Reg kMetamethods[] = {{"__index", Entry<IndexClass>},
                                              {"__newindex", Entry<NewIndexClass>},
                                              {"__call", Entry<Construct>},
                                              {"__tostring", Entry<ClassToString>},
                                              {}};
  lua_newtable(L);
  for (const Enumerator& enumerator : described.enumerators()) {
    lua_pushinteger(L, enumerator.value);
    lua_setfield(L, -2, enumerator.name);
  }
  NewHiddenMetatable(L, "class");
  PushPointer(L, &described);
  luaL_setfuncs(L, kMetamethods, 1);
  lua_setmetatable(L, -2);

  PushClassOfTable(L);
  lua_pushvalue(L, -2);
  PushPointer(L, &described);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

/// Pushes a table that holds a plain table for each "Outer" that is known only from its "Outer.Inner"s.
void NewOuterTables(lua_State* L) {
  lua_newtable(L);
  for (const Class* nested : Class::Registered()) {
    const std::size_t dot = nested->name().find('.');
    const std::string outer = nested->name().substr(0, dot);
    if (dot == std::string::npos || Class::Named(outer)) continue;
    luaL_getsubtable(L, -1, outer.c_str());
    PushClassTable(L, *nested);
    lua_setfield(L, -2, nested->name().c_str() + dot + 1);
    lua_pop(L, 1);
  }
}

int IndexGlobals(lua_State* L) {
  lua_settop(L, 2);
  if (const Class* described = Class::Named(TextAt(L, 2))) {
    PushClassTable(L, *described);
    return Remember(L);
  }
  PushCached(L, &kOuterTables, [L] { NewOuterTables(L); });
  lua_pushvalue(L, 2);
  return lua_rawget(L, -2) == LUA_TNIL ? 1 : Remember(L);
}

/// `setmetatable`. A script that gives the globals a metatable of its own, to catch misspelt names for one,
/// would lose the classes that it has not used yet, so they are all made first.
int SetMetatable(lua_State* L) {
  lua_settop(L, 2);
  lua_pushglobaltable(L);
  if (lua_rawequal(L, 1, 3) && lua_getmetatable(L, 1) && lua_rawequal(L, -1, lua_upvalueindex(2))) {
    for (const Class* described : Class::Registered()) {
      lua_getfield(L, 1, described->name().substr(0, described->name().find('.')).c_str());
      lua_pop(L, 1);
    }
  }
  lua_settop(L, 2);
  return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

}  // namespace

void OpenClassGlobals(lua_State* L) {
  lua_pushglobaltable(L);
  lua_getfield(L, -1, "setmetatable");
  lua_newtable(L);
  lua_pushcfunction(L, Entry<IndexGlobals>);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, -1);
  lua_setmetatable(L, -4);
  lua_pushcclosure(L, Entry<SetMetatable>, 2);
  lua_setfield(L, -2, "setmetatable");
  lua_pop(L, 1);
}

void PushClassTable(lua_State* L, const Class& described) {
  // The class's own address is the key of its instances' metatable.
  const void* key = reinterpret_cast<const char*>(&described) + 1;
  PushCached(L, key, [&] { NewClassTable(L, described); });
}

const Class* ToClass(lua_State* L, int index) {
  if (!lua_istable(L, index)) return nullptr;
  index = lua_absindex(L, index);
  PushClassOfTable(L);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  const auto* described = static_cast<const Class*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return described;
}

}  // namespace engine::lua
