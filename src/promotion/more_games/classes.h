#pragma once

namespace playpen {

/// Makes this folder's classes known to templates and scripts.
void RegisterMoreGamesClasses();

}  // namespace playpen
