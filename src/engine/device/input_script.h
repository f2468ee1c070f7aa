#pragma once

#include <string_view>
#include <vector>

#include "engine/device/device_event.h"

namespace engine {

/// Holds the rest of a script, and its count of frames, until the log has had a line with this text.
struct LogWait {
  std::string text;
  int line = 0;  ///< Its line in the file, for the report of a run that ended before it was met.

  bool operator==(const LogWait&) const = default;
};

/// An event and the number of the frame that receives it; the first frame is 1.
struct ScriptedEvent {
  int frame = 0;
  std::variant<DeviceEvent, LogWait> event;

  bool operator==(const ScriptedEvent&) const = default;
};

/// Reads the text of an input file (docs/content/input-files.md) into events in the order of their frames.
/// Throws with `fileName` and the number of the first line that is wrong.
std::vector<ScriptedEvent> ParseInputScript(std::string_view text, std::string_view fileName);

}  // namespace engine
