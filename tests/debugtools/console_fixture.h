#pragma once

#include "debugtools/console/console.h"
#include "debugtools/console/console_server.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "foundation/server_settings.h"
#include "support/real_time.h"

namespace playpen {

/// A console that listens on loopback and captures the log.
class ConsoleTest : public test::EngineTest {
 protected:
  ConsoleTest() {
    Servers().consoleAddress = "127.0.0.1";
    server->StartServer(0, true);
  }

  std::string Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", server->Port(), path);
  }

  const Ref<ConsoleServer> server = ConsoleServer::Instance();
  Console& console = Console::Instance();
  const std::string files = engine::Application::persistentDataPath();
};

}  // namespace playpen
