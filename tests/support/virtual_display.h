#pragma once

#include <csignal>

#include "support/program.h"

namespace test {

/// An X server of the test's own, without a window manager.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  /// Ends the server in order, so that it removes its socket.
  ~VirtualDisplay() {
    m_server.Signal(SIGTERM);
    m_server.Wait();
  }

  /// For the programs that are to use it.
  Environment environment() const { return {{"DISPLAY", m_name}, {"SDL_VIDEODRIVER", "x11"}}; }

 private:
  // The server picks a free number, and says it once it is ready.
  Program m_server{
      {"sh", "-c", "exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1400x900x24 2>/dev/null"}};
  std::string m_name = ":" + m_server.AwaitLine("");
};

}  // namespace test
