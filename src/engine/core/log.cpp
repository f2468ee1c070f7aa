#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/class.h"

namespace engine {
namespace {

struct LogState {
  std::atomic<bool> enabled = true;
  std::atomic<bool> echo = true;

  std::mutex mutex;
  bool open = false;
  std::vector<LogEntry> fromOtherThreads;

  Delegate<void(const LogEntry&)> onMessage;
  bool delivering = false;
};

thread_local bool isMainThread = false;

LogState& State() {
  static auto& state = *new LogState;
  return state;
}

void Echo(const LogEntry& entry) {
  static constexpr const char* kPrefixes[] = {"error: ", "assert: ", "warning: ", "", "exception: "};
  const std::string line = kPrefixes[static_cast<int>(entry.type)] + entry.message + "\n" +
                           (entry.stackTrace.empty() ? "" : entry.stackTrace + "\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Deliver(const LogEntry& entry) {
  if (std::exchange(State().delivering, true)) return;
  Guarded("a log subscriber", [&] { State().onMessage(entry); });
  State().delivering = false;
}

}  // namespace

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  LogState& state = State();
  if (!state.enabled) return;
  LogEntry entry{std::string(message), std::string(stackTrace), type};
  if (state.echo) Echo(entry);
  if (isMainThread) return Deliver(entry);

  const std::lock_guard lock(state.mutex);
  if (state.open) state.fromOtherThreads.push_back(std::move(entry));
}

void Log::Exception(const std::exception& error, std::string_view origin) {
  const auto* traced = dynamic_cast<const engine::Error*>(&error);
  const std::string trace = traced && !traced->trace().empty() ? traced->trace() + "\n" : "";
  Write(LogType::Exception, error.what(), fmt::format("{}  in {}", trace, origin));
}

void Log::Exception(const std::exception& error, const Object& origin, std::string_view entry) {
  Exception(error, fmt::format("{}.{} of \"{}\"", origin.GetClass().name(), entry, origin.name()));
}

bool Log::enabled() {
  return State().enabled;
}

void Log::SetEnabled(bool enabled) {
  State().enabled = enabled;
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}

Delegate<void(const LogEntry&)>& Log::OnMessage() {
  return State().onMessage;
}

void detail::OpenLog() {
  isMainThread = true;
  State().enabled = true;
  const std::lock_guard lock(State().mutex);
  State().open = true;
}

void detail::CloseLog() {
  State().onMessage.Clear();
  const std::lock_guard lock(State().mutex);
  State().open = false;
  State().fromOtherThreads.clear();
}

void detail::DeliverLinesOfOtherThreads() {
  std::vector<LogEntry> entries;
  {
    const std::lock_guard lock(State().mutex);
    entries.swap(State().fromOtherThreads);
  }
  for (const LogEntry& entry : entries) Deliver(entry);
}

}  // namespace engine
