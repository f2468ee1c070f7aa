#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct ProgramResult {
  int exitCode = 0;    ///< 128 plus the signal's number for a program that a signal ended.
  std::string output;  ///< Standard output and standard error, as they came.
};

/// Changes to the environment that a program inherits; no value removes the variable.
using Environment = std::map<std::string, std::optional<std::string>>;

/// A running program, killed when the test lets go of it. A wait that lasts minutes fails the test.
class Program {
 public:
  /// The command's first word is a path, such as BuildPath("bin/playpen"), or a name to look for in PATH.
  explicit Program(const std::vector<std::string>& command, const Environment& environment = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Waits for the next whole line that holds `text` and answers it. Throws when the program ends without
  /// one.
  std::string AwaitLine(std::string_view text);

  void Signal(int signal);

  /// Waits for the program's end.
  ProgramResult Wait();

  int processId() const { return m_process; }

 private:
  /// Waits for more output; false when there will be none.
  bool ReadMore();

  int m_process = 0;
  int m_pipe = -1;
  std::string m_output;
  std::size_t m_nextLine = 0;
};

/// Runs a program to its end.
ProgramResult RunProgram(const std::vector<std::string>& command, const Environment& environment = {});

}  // namespace test
