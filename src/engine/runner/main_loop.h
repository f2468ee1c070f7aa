#pragma once

#include <string>

namespace engine {

struct LoopOptions {
  int frames = 0;              ///< Quit after this many; 0 for no limit.
  std::string screenshotFile;  ///< When set, the last frame is saved there as PNG.
};

/// Steps the running runtime until it is asked to quit: by the app, the window, SIGINT or SIGTERM, or the
/// frame limit. Frames keep the device's target rate unless the run is stepped. Throws when the screenshot
/// cannot be saved.
void RunMainLoop(const LoopOptions& options);

}  // namespace engine
