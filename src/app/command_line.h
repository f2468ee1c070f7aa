#pragma once

#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/runner/main_loop.h"

namespace playpen {

struct CommandLine {
  engine::RuntimeOptions runtime;
  engine::LoopOptions loop;
  std::string inputFile;
  std::string phoneFile;
  std::optional<std::string> javaClassPath;
};

/// Nothing when the help was asked for, which it has then printed. Throws a message of one line for arguments
/// that are wrong.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv);

}  // namespace playpen
