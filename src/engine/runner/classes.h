#pragma once

namespace engine {

/// Registers the classes of every engine module.
void RegisterEngineClasses();

}  // namespace engine
