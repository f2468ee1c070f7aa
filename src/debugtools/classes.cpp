#include "debugtools/classes.h"

#include "debugtools/console/console_server.h"
#include "debugtools/console/dispatcher.h"
#include "debugtools/overlay/console_log_window.h"
#include "debugtools/overlay/daddy.h"
#include "debugtools/runtime_debug.h"

namespace playpen {

void RegisterDebugToolClasses() {
  engine::Register<RuntimeDebug, ConsoleServer, Dispatcher, Daddy, ConsoleLogWindow>();
}

}  // namespace playpen
