#pragma once

#include "engine/core/calendar.h"

namespace playpen {

/// The local date and time, as the debug tools put it in front of a line.
inline std::string LogStamp() {
  return engine::Calendar::Now().Format("%m/%d/%Y %H:%M:%S");
}

}  // namespace playpen
