#include "luahost/classes.h"

namespace playpen {

void RegisterLuaHostClasses() {}

}  // namespace playpen
