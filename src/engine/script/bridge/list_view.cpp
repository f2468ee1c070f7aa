/*
 * Lets a script use a list of the host like a Lua sequence, counted from 1. Keys become indices
 * from 0 in `IndexArgument`, and the list is found again through its place whenever it is read or
 * changed, so no address is kept while Lua runs. `Store` and `Erase` make the changes here and
 * commit the place.
 */
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/views.h"

namespace engine::lua {
namespace {

std::size_t Count(Place& list) {
  return list.type().list->size(list.Locate());
}

/// The key at index 2, counted from 0. Anything but a positive whole number is beyond every list's end.
std::size_t IndexArgument(lua_State* L) {
  // Key 1 gives index 0. Keys 0, 2.5 and "3" all count as 0 here, and the subtraction wraps them
  // to the largest `size_t`.
  const lua_Integer number = lua_type(L, 2) == LUA_TNUMBER ? lua_tointeger(L, 2) : 0;
  return static_cast<std::size_t>(number) - 1;
}

// Pushes nothing when it answers false, which is how loops over the list learn of its end.
bool PushAt(lua_State* L, const Place::Pointer& list, std::size_t index) {
  const ListAccess& access = *list->type().list;
  void* located = list->Locate();
  if (index >= access.size(located)) return false;
  PushElement(L, list, index, access.at(located, index));
  return true;
}

bool PushListElement(lua_State* L) {
  return PushAt(L, CheckView(L, Kind::List), IndexArgument(L));
}

/// Sets an element, or adds one just past the end.
void Store(Place& list, std::size_t index, const Any& element) {
  const ListAccess& access = *list.type().list;
  void* located = list.Locate();
  const std::size_t size = access.size(located);
  // With 3 elements, index 2 replaces the last, 3 appends, and 4 throws, naming the range 1 to 4.
  if (index > size) throw Error(fmt::format("{} expects an index from 1 to {}", list.Name(), size + 1));
  if (index == size) access.resize(located, size + 1);
  // The address is asked for after the resize, which may have moved the elements.
  element.type()->assign(access.at(located, index), element.data());
  list.Commit();
}

void Erase(Place& list, std::size_t index) {
  void* located = list.Locate();
  if (index >= list.type().list->size(located)) return;
  list.type().list->erase(located, index);
  list.Commit();
}

Any ElementArgument(lua_State* L, int index, Place& list) {
  return ReadAs(L, index, *list.type().element, list.Name());
}

int NewIndex(lua_State* L) {
  const auto list = CheckView(L, Kind::List);
  const std::size_t index = IndexArgument(L);
  // Of 3 elements, `list[3] = nil` removes the last, while `list[1] = nil` goes on to `Store` and
  // throws unless the element type takes nil.
  if (lua_isnil(L, 3) && index + 1 == Count(*list)) {
    Erase(*list, index);  // As in a table, which is what table.remove relies on.
  } else {
    Store(*list, index, ElementArgument(L, 3, *list));
  }
  return 0;
}

int Add(lua_State* L) {
  const auto list = CheckView(L, Kind::List);
  // Converted before the elements are counted, so a value that does not fit throws with the list
  // unchanged.
  const Any element = ElementArgument(L, 2, *list);
  Store(*list, Count(*list), element);
  return 0;
}

/// Removes the first element that equals the argument, and answers whether there was one.
int Remove(lua_State* L) {
  const auto list = CheckView(L, Kind::List);
  // Among float elements 0.1 is stored as about 0.1000000015, which the script's own 0.1 would not
  // equal.
  Push(L, ElementArgument(L, 2, *list));  // Rounded as the elements are.
  bool found = false;
  // The comparison may run a script's `__eq`, so `PushAt` checks the size again at each step.
  for (std::size_t index = 0; !found && PushAt(L, list, index); ++index) {
    found = lua_compare(L, -1, -2, LUA_OPEQ);
    lua_pop(L, 1);
    if (found) Erase(*list, index);
  }
  lua_pushboolean(L, found);
  return 1;
}

int Next(lua_State* L) {
  // The first key is nil, which wraps to the largest index, and adding 1 gives 0. After key 1 the
  // index is 1, and key 2 is pushed with the second element.
  const std::size_t index = IndexArgument(L) + 1;
  const auto list = CheckView(L, Kind::List);
  lua_pushinteger(L, static_cast<lua_Integer>(index + 1));
  return PushAt(L, list, index) ? 2 : 0;
}

int Pairs(lua_State* L) {
  lua_pushcfunction(L, Entry<Next>);
  lua_pushvalue(L, 1);
  return 2;
}

constexpr luaL_Reg kMetamethods[] = {{"__newindex", Entry<NewIndex>}, {"__pairs", Pairs}, {}};
constexpr luaL_Reg kMethods[] = {
    {"Add", Entry<Add>}, {"Remove", Entry<Remove>}, {"Clear", Entry<ClearView>}, {}};

}  // namespace

const ViewKind kListView = {"list", kMetamethods, kMethods, PushListElement, Count};

}  // namespace engine::lua
