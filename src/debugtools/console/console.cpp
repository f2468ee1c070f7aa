#include "debugtools/console/console.h"

#include "debugtools/console/console_server.h"
#include "debugtools/log_stamp.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/file.h"
#include "engine/script/lua_env.h"

namespace playpen {
namespace {

using engine::LogType;

/// In the order of `LogType`.
constexpr const char* kKindNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};
/// In the order of `Console::Capture`.
constexpr const char* kLogFileSuffixes[] = {".log", "_error.log", "_warning.log", "_all.log"};

void AppendBounded(std::deque<std::string>& lines, std::string line) {
  lines.push_back(std::move(line));
  if (lines.size() > Console::MAX_LINES) lines.pop_front();
}

std::string WithoutLuaPrefix(const std::string& line) {
  constexpr std::string_view kPrefix = "lua ";
  return line.starts_with(kPrefix) ? line.substr(kPrefix.size()) : line;
}

/// What a script prints is marked with the filter key, so that it shows in the console.
std::string StackTextOf(const engine::LogEntry& entry) {
  if (!entry.stackTrace.empty()) return entry.stackTrace;
  const std::string& printedAt = engine::LuaEnv::PrintOrigin();
  return printedAt.empty() ? "No stacktrace string found" : "LUA: " + printedAt;
}

}  // namespace

Console& Console::Instance() {
  return Slot<Console>();
}

Console::Console()
    : m_logFileStem(engine::Application::persistentDataPath() + "/Orrin_" +
                    engine::Calendar::Now().Format("%Y_%m_%d_%H_%M_%S")) {
  ReadClock();
  RegisterBuiltInCommands();
  RegisterFileCommands();
}

void Console::ReadClock() {
  std::string stamp = LogStamp();
  const std::lock_guard lock(m_mutex);
  m_stamp = std::move(stamp);
}

void Console::Show(const Markup& markup) {
  const std::lock_guard lock(m_mutex);
  AppendBounded(m_output, fmt::format("{0} : {1}", m_stamp, markup.html));
}

std::string Console::Output() const {
  const std::lock_guard lock(m_mutex);
  return text::Join({m_output.begin(), m_output.end()}, "\n");
}

void Console::RegisterCommand(const std::string& command, const std::string& desc,
                              CommandAttribute::Callback callback, bool runOnMainThread) {
  if (command.empty()) throw engine::Error("Command String cannot be empty");
  const std::lock_guard lock(m_mutex);
  m_commands.Add({command, desc, runOnMainThread, std::move(callback)});
}

CommandTree::Words Console::Parse(const std::string& line) const {
  switch (CurrentState) {
    case STATE_TAIL:
      return {"log", text::Replace(line, "log ", "")};
    case STATE_LUA:
      return {"lua", WithoutLuaPrefix(line)};
    case STATE_LUA_MAIN:
      return {"luam", WithoutLuaPrefix(line)};
    case STATE_NONE:
      break;
  }
  const auto words = SplitCommandLine(line);
  for (const std::string& word : words) engine::Log::Info(word);
  return words;
}

void Console::Run(const std::string& str) {
  if (str.empty()) return;
  LogCommand(str);
  RecordCommand(str);
  const auto words = Parse(str);

  std::unique_lock lock(m_mutex);
  const CommandTree::Match match = m_commands.Find(words);
  lock.unlock();

  if (!match.command) return Log("command not found");
  const auto run = [match] { match.command->m_callback(match.arguments); };
  match.command->m_runOnMainThread ? ConsoleServer::Invoke(run) : run();
}

std::string Console::Complete(const std::string& partialCommand) {
  std::unique_lock lock(m_mutex);
  const CommandTree::Completion completion = m_commands.Complete(partialCommand);
  lock.unlock();

  if (!completion.choices.empty()) LogCommand(completion.typed);
  for (const std::string& choice : completion.choices) Log(choice);
  return completion.text;
}

void Console::RecordCommand(const std::string& command) {
  const std::lock_guard lock(m_mutex);
  m_history.push_front(command);
  if (m_history.size() > MAX_HISTORY) m_history.pop_back();
}

std::optional<std::string> Console::PreviousCommand(int index) const {
  const std::lock_guard lock(m_mutex);
  if (index < 0 || index >= std::ssize(m_history)) return std::nullopt;
  return m_history[index];
}

void Console::LogCallback(const engine::LogEntry& entry) {
  ReadClock();
  const std::string whole = entry.message + "\n" + StackTextOf(entry);
  const char* kind = kKindNames[static_cast<int>(entry.type)];
  const Markup span = Markup::Span(kind, whole);
  const bool isFromLua = !LUA_FILTER_KEY.empty() && text::Contains(whole, LUA_FILTER_KEY);
  if (isFromLua || CurrentState == STATE_TAIL || text::Contains(whole, EXCEPTION_KEY)) Show(span);
  if (entry.type == LogType::Log) return LogToFile(entry.message, Markup::OfText(entry.message), entry.type);
  LogToFile(SpanAround(kind, whole), span, entry.type);
}

void Console::LogToFile(const std::string& log, const Markup& shown, LogType type) {
  constexpr std::string_view kEntry = "\n{0} : {1}\n";
  const std::string stamp = LogStamp();
  const std::string line = fmt::format(kEntry, stamp, log);
  const std::string shownLine = fmt::format(kEntry, stamp, shown.html);
  const Capture ofKind = type == LogType::Log ? kOrdinary : type == LogType::Warning ? kWarnings : kErrors;
  {
    const std::lock_guard lock(m_mutex);
    for (const Capture capture : {kAll, ofKind}) AppendBounded(m_captured[capture], shownLine);
  }
  for (const Capture capture : {kAll, ofKind}) {
    auto file = engine::io::File::OpenToWrite(m_logFileStem + kLogFileSuffixes[capture]);
    file.Write(file.size(), line);
  }
}

}  // namespace playpen
