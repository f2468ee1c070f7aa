#pragma once

#include "foundation/vocabulary.h"

/// The promotion log: lines of the engine log that are written only while it is switched on.
namespace playpen::PromoteLog {

bool& enabled();

/// The line names `context`, when there is one.
void Write(engine::LogType type, std::string_view message, const Ref<Object>& context = nullptr);

inline void Info(std::string_view message) {
  Write(engine::LogType::Log, message);
}
inline void Error(std::string_view message) {
  Write(engine::LogType::Error, message);
}
/// Without the prefix.
void Error(const std::exception& error);

}  // namespace playpen::PromoteLog
