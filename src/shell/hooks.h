#pragma once

#include "engine/core/runtime.h"

namespace engine {
class AudioClip;
}

namespace playpen {

/// What the shell needs of the folders that are built on it. The app's wiring sets them.
struct ShellHooks {
  /// Starts the promotion client.
  engine::Action InitPromote;
  /// Whether the promotion client has other games to show.
  engine::Delegate<bool()> IsMoreGameEnabled;
  /// Finds a clip by its path below the running game or the main app; nothing when there is none.
  engine::Delegate<engine::Ref<engine::AudioClip>(std::string path)> LoadClip;
  /// Where `LoadClip` looks for the path, in its order, for the warning that it found nothing.
  engine::Delegate<std::string(std::string path)> ClipSearched;
};

inline ShellHooks& shellHooks() {
  return engine::Slot<ShellHooks>();
}

}  // namespace playpen
