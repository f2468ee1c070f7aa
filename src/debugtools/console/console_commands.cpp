#include "debugtools/console/console.h"
#include "debugtools/console/res.h"
#include "debugtools/failure_text.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"

namespace playpen {

namespace Preferences = engine::Preferences;
namespace text = engine::text;

void Console::RegisterBuiltInCommands() {
  constexpr bool kOnAnyThread = false;
  RegisterCommand(
      "clear", "clears console output", [this](const auto&) { Clear(); }, kOnAnyThread);
  RegisterCommand(
      "help", "prints commands", [this](const auto&) { ShowHelp(); }, kOnAnyThread);
  RegisterCommand("log", "print orrin log with line n, with '-f' to enter log auto-print mode",
                  std::bind_front(&Console::ListOrFollowLog, this), kOnAnyThread);
  RegisterCommand("loge", "print orrin error log with line n",
                  std::bind_front(&Console::ListCaptured, this, kErrors), kOnAnyThread);
  RegisterCommand("logw", "print orrin warning log with line n",
                  std::bind_front(&Console::ListCaptured, this, kWarnings), kOnAnyThread);
  RegisterCommand("loga", "print orrin all log with line n",
                  std::bind_front(&Console::ListCaptured, this, kAll), kOnAnyThread);

  RegisterCommand("lp", "list keystash", std::bind_front(&Console::ShowPreference, this));
  RegisterCommand("as", "add string to keystash", std::bind_front(&Console::SetPreference, this));
  RegisterCommand("cp", "clear all keystash", [this](const auto&) {
    Preferences::DeleteAll();
    Log("  Deleted All");
  });
  RegisterCommand("lua", "enter lua state", std::bind_front(&Console::RunLua, this, STATE_LUA));
  RegisterCommand("luam", "enter lua main state", std::bind_front(&Console::RunLua, this, STATE_LUA_MAIN));
}

void Console::Clear() {
  const std::lock_guard lock(m_mutex);
  m_output.clear();
  m_captured = {};
}

void Console::ShowHelp() {
  std::string help = "Commands:";
  std::unique_lock lock(m_mutex);
  for (const CommandAttribute& command : m_commands.Commands()) {
    help += fmt::format("\n{0} : {1}", command.m_command, command.m_help);
  }
  lock.unlock();
  Show(Markup::Span("Help", help));
}

void Console::ShowPreference(const Arguments& args) {
  if (args.empty()) return Log("  need a key for inspecting");
  const std::string& key = args[0];
  Log(Preferences::HasKey(key) ? "  " + key + " = " + Preferences::GetString(key)
                               : "  has not a key: " + key);
}

void Console::SetPreference(const Arguments& args) {
  if (args.size() < 2) return Log("  need a key & value for inspecting");
  Preferences::SetString(args[0], args[1]);
  Log("  added " + args[0] + " = " + args[1]);
}

void Console::ListOrFollowLog(const Arguments& args) {
  const std::string option = args.empty() ? "" : text::Trim(args[0]);
  if (option == "-f") {
    CurrentState = STATE_TAIL;
    Log(">>>>>>> LOG <<<<<<<");
  } else if (option == "exit") {
    CurrentState = STATE_NONE;
    Log(">>>>>>> LOG EXIT <<<<<<<");
  } else {
    ListCaptured(kOrdinary, args);
  }
}

// The number that may be given never shortens the list.
void Console::ListCaptured(Capture capture, const Arguments& args) {
  if (!args.empty() && std::cmp_greater(text::ParseInt(args[0]).value_or(0), MAX_LINES)) {
    Log(fmt::format("Only support {0} lines log, wanna more please download log", MAX_LINES));
  }
  std::unique_lock lock(m_mutex);
  const Lines entries = m_captured[capture];
  lock.unlock();
  for (const std::string& entry : entries) Show({entry});
}

void Console::RunLua(State mode, const Arguments& args) {
  const bool isMain = mode == STATE_LUA_MAIN;
  const bool isExit = !args.empty() && text::EqualsIgnoringCase(args[0], "exit");
  CurrentState = isExit ? STATE_NONE : mode;
  if (isExit) return Log(isMain ? ">>>>> exit lua main <<<<<" : ">>>>> exit lua <<<<<");
  if (!customActions[Res::LUA_ENTER_KEY]) return Log("Lua callback not registered");
  if (!customActions[Res::LUA_MAIN_ENTER_KEY]) return Log("Lua main callback not registered");

  if (args.empty()) Log(isMain ? ">>>>> lua main <<<<<" : ">>>>> lua <<<<<");
  const std::string line(args.empty() ? Res::LUA_GLOBAL() : args[0]);
  Log("DOString: " + line);
  try {
    const CustomAction runner = customActions[isMain ? Res::LUA_MAIN_ENTER_KEY : Res::LUA_ENTER_KEY];
    runner(line);
  } catch (const std::exception& error) {
    Log(FailureText(error));
  }
}

}  // namespace playpen
