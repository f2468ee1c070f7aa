#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

// Where the controls of the loaded scenes are, in pixels from the screen's bottom left: every shown object
// that takes a tap, on a canvas or among widgets.

namespace test {

struct ControlOnScreen {
  std::string path;  ///< From its root object.
  engine::Rect place;
};

/// The controls that a finger can tap now; a tap area that covers all of `area` (tap anywhere to dismiss) is
/// no control of one place, and is left out.
std::vector<ControlOnScreen> ControlsOnScreen(engine::Rect area);

/// One line for each control that does not lie wholly inside `area`, with where it is; empty when all do.
std::vector<std::string> ControlsOutside(engine::Rect area);

}  // namespace test
