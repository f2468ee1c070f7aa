#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "engine/core/class.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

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

/// How often an error that keeps coming is counted in the log.
constexpr double kRepeatReportSeconds = 1;
/// Errors of so many kinds are counted at once at most; any more are written as they come.
constexpr std::size_t kMostRepeatsCounted = 256;

/// The repeatable errors of the last second, by place, or else by message and trace. Main thread only.
class Repeats {
 public:
  Repeats() {
    Runtime::Current().Hook(Phase::Present, [this] { Report(Time::preciseUnscaled()); });
  }
  ~Repeats() {
    for (const auto& [text, seen] : m_seen) ReportCount(seen);
  }

  /// False when the error is to be written whole.
  bool Counted(LogType type, std::string_view message, std::string_view stackTrace, std::string_view place) {
    const double now = Time::preciseUnscaled();
    std::string key = place.empty() ? fmt::format("{}\n{}", message, stackTrace) : fmt::format("@{}", place);
    const std::string_view firstLine = message.substr(0, message.find('\n'));
    if (const auto found = m_seen.find(key); found != m_seen.end()) {
      Seen& seen = found->second;
      ++seen.count;
      if (seen.firstLine != firstLine) seen.firstLine = firstLine;
      if (now - seen.reported >= kRepeatReportSeconds) ReportCount(seen, now);
      return true;
    }
    if (m_seen.size() < kMostRepeatsCounted)
      m_seen.emplace(std::move(key), Seen{std::string(firstLine), type, now});
    return false;
  }

 private:
  struct Seen {
    std::string firstLine;  ///< Of the last one.
    LogType type;
    double reported;  ///< When it was last written, whole or as a count.
    int count = 0;    ///< Since then.
  };

  /// Writes the counts that are due, and forgets the errors that have not come again: one that comes back
  /// later is written whole.
  void Report(double now) {
    for (auto entry = m_seen.begin(); entry != m_seen.end();) {
      Seen& seen = entry->second;
      if (now - seen.reported < kRepeatReportSeconds) {
        ++entry;
      } else if (seen.count == 0) {
        entry = m_seen.erase(entry);
      } else {
        ReportCount(seen, now);
        ++entry;
      }
    }
  }

  static void ReportCount(const Seen& seen) {
    if (seen.count > 0)
      Log::Write(seen.type, fmt::format("{} ... repeated {} times", seen.firstLine, seen.count));
  }

  static void ReportCount(Seen& seen, double now) {
    ReportCount(seen);
    seen.reported = now;
    seen.count = 0;
  }

  std::unordered_map<std::string, Seen> m_seen;
};

}  // namespace

void Log::WriteRepeatable(LogType type, std::string_view message, std::string_view stackTrace,
                          std::string_view place) {
  const bool counting = isMainThread && Runtime::IsRunning() && !Runtime::Current().isEnding();
  if (!counting || !Slot<Repeats>().Counted(type, message, stackTrace, place))
    Write(type, message, stackTrace);
}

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
  const std::string stackTrace = fmt::format("{}  in {}", trace, origin);
  WriteRepeatable(LogType::Exception, error.what(), stackTrace, trace.empty() ? "" : stackTrace);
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
