#pragma once

#include <fmt/core.h>

#include <string_view>

#include "engine/core/delegate.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogEntry {
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;
};

/// The engine log. Any thread may write. A lone text is written as it is; with more arguments it is a format.
namespace Log {

void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

inline void Info(std::string_view message) {
  Write(LogType::Log, message);
}

inline void Warning(std::string_view message) {
  Write(LogType::Warning, message);
}

inline void Error(std::string_view message) {
  Write(LogType::Error, message);
}

template <class First, class... Rest>
void Info(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  Info(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
             const Rest&... rest) {
  Warning(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  Error(fmt::format(format, first, rest...));
}

/// For an error that may come back in every frame: the first of the same message and trace is written whole,
/// those that follow only as a count, once a second on the engine's clock, with the last one's first line.
/// Given the `place` that raised it, such as a script's traceback, errors are the same by that alone, so that
/// one whose text changes from frame to frame is counted too.
void WriteRepeatable(LogType type, std::string_view message, std::string_view stackTrace = {},
                     std::string_view place = {});

/// Logs an error that was caught at a boundary, with where it came from. It is repeatable, and a script's
/// error is the same by its traceback.
void Exception(const std::exception& error, std::string_view origin);
void Exception(const std::exception& error, const Object& origin, std::string_view entry);

/// While switched off, nothing is written and no subscriber is told. Every run starts with it on.
bool enabled();
void SetEnabled(bool enabled);

/// Whether lines also go to standard error.
void SetEcho(bool echo);

/// Raised on the main thread: inside the call for its own lines, in the next frame for other threads' lines.
/// Lines that a subscriber writes are not raised again.
Delegate<void(const LogEntry&)>& OnMessage();

}  // namespace Log

/// A boundary: runs `body`, and logs its error instead of passing it on. False when there was one.
template <class Body>
bool Guarded(std::string_view origin, Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error, origin);
    return false;
  }
}

/// The same for a call into an object; `entry` names what was called.
template <class Body>
bool Guarded(const Object& origin, std::string_view entry, Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error, origin, entry);
    return false;
  }
}

namespace detail {

/// Between these two, which the runtime calls on the main thread, lines reach subscribers.
void OpenLog();
void CloseLog();
void DeliverLinesOfOtherThreads();

}  // namespace detail
}  // namespace engine
