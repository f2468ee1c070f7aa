/*
 * Serves the metamethods that the views of the host's lists, maps and events share. Each access
 * takes the place from the box at index 1 and picks the kind's table of functions by the type of
 * that place. A kind adds its own metamethods, methods and properties through that table.
 */
#include "engine/script/bridge/views.h"

#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/members.h"

namespace engine::lua {
namespace {

const ViewKind& ViewOf(Kind kind) {
  if (kind == Kind::List) return kListView;
  return kind == Kind::Map ? kMapView : kEventView;
}

Place::Pointer CheckAnyView(lua_State* L) {
  const auto* box = ToBox<PlacedBox>(L, 1);
  if (!box || box->described) throw Error("A list, a map or an event is expected before the \":\"");
  return box->place;
}

int Length(lua_State* L) {
  const auto place = CheckAnyView(L);
  lua_pushinteger(L, static_cast<lua_Integer>(ViewOf(place->type().kind).count(*place)));
  return 1;
}

int Index(lua_State* L) {
  // Pads or trims to the view and the key, so that index 2 exists for what follows. Elements are
  // asked for first: one found under the key "Count" hides the count.
  lua_settop(L, 2);
  const auto place = CheckAnyView(L);
  const ViewKind& view = ViewOf(place->type().kind);
  if (view.pushElement && view.pushElement(L)) return 1;

  const std::string_view name = TextAt(L, 2);
  if (name == "Count") return Length(L);
  for (const luaL_Reg* method = view.methods; method->name; ++method) {
    if (name != method->name) continue;
    lua_pushcfunction(L, method->func);
    return 1;
  }
  for (const luaL_Reg* property = view.properties; property && property->name; ++property) {
    if (name == property->name) return property->func(L);
  }
  // No results read as nil in Lua. So a missing map key or a list number without an element is
  // nil, while an unknown name raises.
  const bool mayBeAbsent = &view == &kMapView || (&view == &kListView && lua_type(L, 2) == LUA_TNUMBER);
  if (!mayBeAbsent) ThrowNoMember(L, place->Name(), 2);
  return 0;
}

}  // namespace

void PushViewMetatable(lua_State* L, Kind kind) {
  static constexpr luaL_Reg kShared[] = {
      {"__index", Entry<Index>}, {"__len", Entry<Length>}, {"__gc", FinaliseBox}, {}};
  const ViewKind& view = ViewOf(kind);
  PushCached(L, &view, [&] {
    NewHiddenMetatable(L, view.name);
    luaL_setfuncs(L, kShared, 0);
    // Set last, so a kind's own entry replaces a shared one of the same name.
    luaL_setfuncs(L, view.metamethods, 0);
  });
}

Place::Pointer CheckView(lua_State* L, Kind kind) {
  auto place = ToView(L, 1, kind);
  if (place) return place;
  throw Error(fmt::format("A method of the host's {0} expects the {0} before the \":\", got {1}",
                          ViewOf(kind).name, KindName(L, 1)));
}

void PushElement(lua_State* L, const Place::Pointer& container, const Any& key, const void* element) {
  const Type& type = *container->type().element;
  // The nested view is reached through container and key; `element` is not used for it.
  if (IsViewed(type)) return PushPlacedBox(L, Place::OfElement(container, key));
  Push(L, type, element);
}

int ClearView(lua_State* L) {
  const auto place = CheckAnyView(L);
  place->Assign(Any::Default(place->type()).data());
  return 0;
}

}  // namespace engine::lua
