#pragma once

#include "engine/script/bridge/machine.h"

namespace engine::lua {

/// A slot: see `LuaEnv::PrintOrigin`.
struct Printing {
  std::string origin;
};

/// Opens Lua's standard libraries, without their ways to run bytecode or native code or to tamper with the
/// bridge. `print` writes to the engine log, and `require` asks the environment's loaders.
void OpenLibraries(lua_State* L);

/// Pushes source text as a function; raises the Lua error when it is bytecode or does not compile.
void LoadSource(lua_State* L, std::string_view source, std::string_view chunkName);

}  // namespace engine::lua
