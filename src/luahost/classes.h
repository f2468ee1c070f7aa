#pragma once

namespace playpen {

/// Makes this folder's classes known to templates and scripts.
void RegisterLuaHostClasses();

}  // namespace playpen
