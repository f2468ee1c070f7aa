/*
 * Lets the host call Lua functions and use Lua tables through anchors. Each operation runs in the
 * anchor's own machine and pushes the anchored value first, so the code after it finds that value
 * at index 1.
 */
#include "engine/script/lua_value.h"

#include "engine/script/bridge/convert.h"

namespace engine {

LuaValue::LuaValue(std::unique_ptr<lua::Anchor> anchor) : m_anchor(std::move(anchor)) {}

// Defined here because the header only declares `Anchor`, and deleting it needs the whole type.
LuaValue::~LuaValue() = default;

bool LuaValue::isAlive() const {
  return m_anchor->machine().isOpen();
}

const void* LuaValue::identity() const {
  return m_anchor->identity();
}

std::vector<Any> LuaFunction::Call(const std::vector<Any>& arguments) const {
  std::vector<Any> results;
  anchor().machine().Run([&](lua_State* L) {
    const int count = static_cast<int>(arguments.size());
    // Lua does not grow its stack for pushes, so room for every argument is reserved first.
    luaL_checkstack(L, count + LUA_MINSTACK, "too many arguments");
    anchor().Push(L);
    for (const Any& argument : arguments) lua::Push(L, argument);
    lua_call(L, count, LUA_MULTRET);
    // The call has replaced the function and its arguments, so only results are left on the stack.
    results = lua::ReadAll(L);
  });
  return results;
}

void LuaFunction::Describe(ClassBuilder<LuaFunction>& type) {
  type.Method("Call", &LuaFunction::Call).Defaults({std::vector<Any>()});
}

void LuaTable::Read(const Any& key, const Type& type, void* value) const {
  anchor().machine().Run([&](lua_State* L) {
    anchor().Push(L);
    lua::Push(L, key);
    lua_gettable(L, 1);
    if (lua::Reader(L).Read(2, type, value)) return;
    // `lua_gettable` put the value in the key's slot, so the message needs the key again; the
    // value stays at index 2.
    lua::Push(L, key);
    lua::ThrowMismatch(L, 2, type, fmt::format("The table's \"{}\"", luaL_tolstring(L, -1, nullptr)));
  });
}

void LuaTable::Set(const Any& key, const Any& value) {
  anchor().machine().Run([&](lua_State* L) {
    anchor().Push(L);
    lua::Push(L, key);
    lua::Push(L, value);
    lua_settable(L, 1);
  });
}

void LuaTable::SetMetaTable(const Ref<LuaTable>& metaTable) {
  anchor().machine().Run([&](lua_State* L) {
    anchor().Push(L);
    metaTable->anchor().Push(L);
    lua_setmetatable(L, 1);
  });
}

void LuaTable::Describe(ClassBuilder<LuaTable>& type) {
  type.Method("Get", &LuaTable::Get<Any>).Method("Set", &LuaTable::Set);
}

}  // namespace engine
