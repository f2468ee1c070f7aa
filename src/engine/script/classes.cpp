/*
 * Registers the classes whose objects hold Lua values for the host.
 */
#include "engine/script/classes.h"

#include "engine/script/lua_value.h"

namespace engine {

void RegisterScriptClasses() {
  Register<LuaTable, LuaFunction>();
}

}  // namespace engine
