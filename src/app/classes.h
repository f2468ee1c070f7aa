#pragma once

namespace playpen {

/// Registers the classes of the engine and of every other folder.
void RegisterAllClasses();

}  // namespace playpen
