#pragma once

#include "engine/core/error.h"

namespace playpen {

/// The error's message, a line break, and its trace if it has one.
inline std::string FailureText(const std::exception& error) {
  const auto* traced = dynamic_cast<const engine::Error*>(&error);
  return error.what() + ("\n" + (traced ? traced->trace() : ""));
}

}  // namespace playpen
