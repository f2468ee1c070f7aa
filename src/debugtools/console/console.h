#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <mutex>

#include "debugtools/console/command_tree.h"
#include "debugtools/console/markup.h"
#include "engine/core/log.h"

namespace playpen {

/// What is behind the console's web page: its output, its commands and their history, and the captured log.
/// It lives for the whole run. Any thread may call it, except where a comment says otherwise.
///
/// The source is split by concern: console, console_commands and console_files.
class Console {
 public:
  using Arguments = CommandAttribute::Arguments;
  using CustomAction = std::function<std::string(const std::string&)>;

  /// Where a line goes.
  enum State { STATE_NONE, STATE_LUA, STATE_LUA_MAIN, STATE_TAIL };

  static constexpr std::size_t MAX_LINES = 300;
  static constexpr std::size_t MAX_HISTORY = 50;
  static constexpr char COMMAND_OUTPUT_PREFIX[] = "> ";
  /// A log message that holds this is shown at once, as is one that holds `LUA_FILTER_KEY`.
  static constexpr char EXCEPTION_KEY[] = "exception";

  /// Main thread only.
  static Console& Instance();
  Console();

  std::atomic<State> CurrentState = STATE_NONE;
  // These two belong to the main thread.
  std::string LUA_FILTER_KEY;
  std::map<std::string, CustomAction> customActions;

  void Log(std::string_view str) { Show(Markup::OfText(str)); }
  void LogCommand(const std::string& cmd) { Log(COMMAND_OUTPUT_PREFIX + cmd); }
  /// As `Markup`.
  std::string Output() const;

  /// Waits for a command that needs the main thread. Throws when the command fails.
  void Run(const std::string& str);
  std::string Complete(const std::string& partialCommand);
  void RegisterCommand(const std::string& command, const std::string& desc,
                       CommandAttribute::Callback callback, bool runOnMainThread = true);

  void RecordCommand(const std::string& command);
  /// 0 is the newest.
  std::optional<std::string> PreviousCommand(int index) const;

  /// Captures a message of the engine log into the lists and the log files. Main thread only.
  void LogCallback(const engine::LogEntry& entry);
  /// Takes the time for the lines to come, since only the main thread may ask the calendar.
  void ReadClock();

 private:
  enum Capture { kOrdinary, kErrors, kWarnings, kAll, kCaptureCount };
  using Lines = std::deque<std::string>;

  void Show(const Markup& markup);
  CommandTree::Words Parse(const std::string& line) const;
  /// The files take `log` as it is, and the lists, which only the page shows, take `shown`.
  void LogToFile(const std::string& log, const Markup& shown, engine::LogType type);

  void RegisterBuiltInCommands();
  void Clear();
  void ShowHelp();
  void ShowPreference(const Arguments& args);
  void SetPreference(const Arguments& args);
  void ListOrFollowLog(const Arguments& args);
  void ListCaptured(Capture capture, const Arguments& args);
  void RunLua(State mode, const Arguments& args);

  void RegisterFileCommands();
  void ListFiles(const std::string& folder, const Arguments& ignored);
  void OfferFile(const std::string& folder, const Arguments& args);

  const std::string m_logFileStem;

  mutable std::mutex m_mutex;  ///< Guards all that follows.
  CommandTree m_commands;
  Lines m_output;
  std::array<Lines, kCaptureCount> m_captured;
  Lines m_history;
  std::string m_stamp;
};

}  // namespace playpen
