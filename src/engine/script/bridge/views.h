#pragma once

#include "engine/script/bridge/box.h"

// The live views through which scripts use the host's lists, maps and events.

namespace engine::lua {

void PushViewMetatable(lua_State* L, Kind kind);

/// What one kind of view offers.
struct ViewKind {
  const char* name;
  const luaL_Reg* metamethods;
  const luaL_Reg* methods;
  /// Pushes the element for the key at index 2 and answers true, when it has one. May be null.
  bool (*pushElement)(lua_State* L);
  /// `Count`, and the length operator.
  std::size_t (*count)(Place& place);
  /// Values that are computed when they are read. May be null.
  const luaL_Reg* properties = nullptr;
};

extern const ViewKind kListView;
extern const ViewKind kMapView;
extern const ViewKind kEventView;

/// The place of the view at index 1; throws when that is something else.
Place::Pointer CheckView(lua_State* L, Kind kind);

/// Pushes an element of a list or a map: as a view of its own when it is a container too.
void PushElement(lua_State* L, const Place::Pointer& container, const Any& key, const void* element);

/// The `Clear` of all three.
int ClearView(lua_State* L);

}  // namespace engine::lua
