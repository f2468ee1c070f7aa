#pragma once

#include "engine/script/bridge/machine.h"

namespace engine::lua {

/// The Lua function at `index` as a subscriber of delegates with that signature. It matches every other
/// subscriber made of the same function, and dies with its environment.
std::unique_ptr<Handler> MakeCallback(lua_State* L, int index, const Signature& signature);

}  // namespace engine::lua
