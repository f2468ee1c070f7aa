#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/views.h"

namespace engine::lua {
namespace {

std::size_t Count(Place& map) {
  return map.type().map->entries(map.Locate()).size();
}

/// Pushes the value for the key at `index`, when there is one.
bool PushValue(lua_State* L, const Place::Pointer& map, int index) {
  const Type& type = map->type();
  Any key = Any::Default(*type.key);
  if (!Reader(L).Read(index, *type.key, key.data())) return false;
  const void* value = type.map->find(map->Locate(), key.data());
  if (value) PushElement(L, map, key, value);
  return value != nullptr;
}

bool PushMapElement(lua_State* L) {
  return PushValue(L, CheckView(L, Kind::Map), 2);
}

int ContainsKey(lua_State* L) {
  lua_pushboolean(L, PushMapElement(L));
  return 1;
}

/// Answers whether there is a value, and then the value.
int TryGetValue(lua_State* L) {
  const bool found = PushMapElement(L);
  if (!found) lua_pushnil(L);
  lua_pushboolean(L, found);
  lua_insert(L, -2);
  return 2;
}

/// A sequence of the keys as they are now.
int Keys(lua_State* L) {
  const auto map = CheckView(L, Kind::Map);
  // Copied first: pushing may run a finaliser that changes the map.
  std::vector<Any> keys;
  for (const auto& [key, value] : map->type().map->entries(map->Locate()))
    keys.push_back(Any::Copy(*map->type().key, key));

  lua_newtable(L);
  lua_Integer position = 1;
  for (const Any& key : keys) {
    Push(L, key);
    lua_rawseti(L, -2, position++);
  }
  return 1;
}

/// A sequence of the values, in the order of the keys.
int Values(lua_State* L) {
  const auto map = CheckView(L, Kind::Map);
  Keys(L);
  const int sequence = lua_gettop(L);
  for (lua_Integer position = 1; lua_rawgeti(L, sequence, position) != LUA_TNIL; ++position) {
    if (PushValue(L, map, sequence + 1)) lua_rawseti(L, sequence, position);
    lua_settop(L, sequence);
  }
  lua_settop(L, sequence);
  return 1;
}

int ContainsValue(lua_State* L) {
  constexpr int kWanted = 2;
  constexpr int kValues = 3;
  lua_settop(L, kWanted);
  Values(L);
  bool found = false;
  for (auto position = lua_rawlen(L, kValues); position > 0 && !found; --position) {
    lua_rawgeti(L, kValues, static_cast<lua_Integer>(position));
    found = lua_compare(L, kWanted, -1, LUA_OPEQ);
    lua_pop(L, 1);
  }
  lua_pushboolean(L, found);
  return 1;
}

int KeysAreEqual(lua_State* L) {
  lua_pushboolean(L, lua_rawequal(L, 2, 3));
  return 1;
}

/// How the map tells keys apart, which is exactly: `map.Comparer:Equals(a, b)`.
int Comparer(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, KeysAreEqual);
  lua_setfield(L, -2, "Equals");
  return 1;
}

/// Answers whether the key was there.
int Remove(lua_State* L) {
  const auto map = CheckView(L, Kind::Map);
  const Any key = ReadAs(L, 2, *map->type().key, map->Name());
  void* located = map->Locate();
  const bool found = map->type().map->find(located, key.data());
  map->type().map->erase(located, key.data());
  map->Commit();
  lua_pushboolean(L, found);
  return 1;
}

int Set(lua_State* L) {
  if (lua_isnil(L, 3)) return Remove(L);
  const auto map = CheckView(L, Kind::Map);
  const Type& type = map->type();
  const Any key = ReadAs(L, 2, *type.key, map->Name());
  const Any value = ReadAs(L, 3, *type.element, map->Name());
  type.element->assign(type.map->insert(map->Locate(), key.data()), value.data());
  map->Commit();
  return 0;
}

/// The step of `pairs`. Its upvalues are the keys that the map had at the start, and how many have been done.
int Next(lua_State* L) {
  const auto map = CheckView(L, Kind::Map);
  lua_settop(L, 1);
  for (lua_Integer position = lua_tointeger(L, lua_upvalueindex(2)) + 1;
       lua_rawgeti(L, lua_upvalueindex(1), position) != LUA_TNIL; ++position) {
    lua_pushinteger(L, position);
    lua_replace(L, lua_upvalueindex(2));
    if (PushValue(L, map, 2)) return 2;
    lua_pop(L, 1);
  }
  return 0;
}

int Pairs(lua_State* L) {
  Keys(L);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, Entry<Next>, 2);
  lua_pushvalue(L, 1);
  return 2;
}

constexpr luaL_Reg kMetamethods[] = {{"__newindex", Entry<Set>}, {"__pairs", Entry<Pairs>}, {}};
constexpr luaL_Reg kMethods[] = {{"Add", Entry<Set>},
                                 {"Remove", Entry<Remove>},
                                 {"ContainsKey", Entry<ContainsKey>},
                                 {"ContainsValue", Entry<ContainsValue>},
                                 {"TryGetValue", Entry<TryGetValue>},
                                 {"Clear", Entry<ClearView>},
                                 {}};
constexpr luaL_Reg kProperties[] = {{"Keys", Keys}, {"Values", Values}, {"Comparer", Comparer}, {}};

}  // namespace

const ViewKind kMapView = {"map", kMetamethods, kMethods, PushMapElement, Count, kProperties};

}  // namespace engine::lua
