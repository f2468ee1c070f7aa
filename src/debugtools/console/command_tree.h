#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace playpen {

struct CommandAttribute {
  using Arguments = std::vector<std::string>;
  using Callback = std::function<void(const Arguments&)>;

  std::string m_command;  ///< Several words make a sub-command.
  std::string m_help;
  bool m_runOnMainThread = true;
  Callback m_callback;
};

/// The console's commands, found word by word.
class CommandTree {
 public:
  using Words = std::vector<std::string>;

  struct Match {
    std::optional<CommandAttribute> command;
    Words arguments;
  };

  struct Completion {
    std::string text;
    /// When there is a choice: what has been typed, and the lines that it could become.
    std::string typed;
    std::vector<std::string> choices;
  };

  /// Replaces a command of the same name.
  void Add(CommandAttribute command);
  /// Follows the words, in any case, as far as they name commands; the rest are arguments.
  Match Find(const Words& words) const;
  Completion Complete(const std::string& partialCommand) const;
  /// Ordered by name.
  std::vector<CommandAttribute> Commands() const;

 private:
  Completion CompleteAfter(const std::string& typed) const;
  Completion CompleteWord(const std::string& before, const std::string& word) const;

  std::map<std::string, CommandTree> m_subcommands;
  std::optional<CommandAttribute> m_command;
};

/// Splits at white space, except between double quotes, and drops the quotes.
CommandTree::Words SplitCommandLine(std::string_view line);

}  // namespace playpen
