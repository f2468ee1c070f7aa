/*
 * Passes promotion messages to the engine log while one shared switch is on; it starts off, so
 * nothing is written until a caller sets it.
 */
#include "promotion/client/promote_log.h"

namespace playpen::PromoteLog {

bool& enabled() {
  struct Switch {
    bool isOn = false;
  };
  return Slot<Switch>().isOn;
}

void Write(engine::LogType type, std::string_view message, const Ref<Object>& context) {
  if (enabled()) Log::Write(type, fmt::format("PROMOTE: {}", message), context ? context->name() : "");
}

void Error(const std::exception& error) {
  if (enabled()) Log::Error(error.what());
}

}  // namespace playpen::PromoteLog
