#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/vocabulary.h"

namespace engine::net {
class HttpListener;
}

namespace playpen {

/// Where the console listens for the address of its settings: "0.0.0.0", every interface, is IPv6's too when
/// the device has it.
std::vector<std::string> ListeningAddresses(const std::string& configured, bool hasIPv6);

/// Serves the debug console over HTTP. It has no login: whoever reaches the port can run scripts in the app
/// and read and write its data. It listens on the server settings' `consoleAddress`.
class ConsoleServer : public Component {
 public:
  using CustomAction = std::function<std::string(const std::string&)>;

  static Ref<ConsoleServer> Instance();

  ConsoleServer();
  ~ConsoleServer() override;

  /// A port that cannot be had is a logged error. While the server runs, only the log capture is changed.
  void StartServer(int port, bool isRegisterLogCallback);
  /// A request that is waiting for the main thread fails, so this never waits for one.
  void Stop();

  bool isRunning() const { return listener != nullptr; }
  /// Also true when the port could not be had.
  bool isStarted() const { return bool(m_statusLabel); }
  /// The one that was chosen, when 0 was asked for.
  int Port() const { return mPort; }
  /// This device's address in a private network, or else "localhost".
  static std::string IP();

  void AddCustomAction(const std::string& key, CustomAction action);
  /// `mainaction` runs a line in the container's environment, and `action` in the mini-game's.
  void AddLuaStartAction(CustomAction mainaction, CustomAction action, const std::string& filterKey);

  // For any thread, as those of `MainThreadQueue`.
  static void InvokeAsync(std::function<void()> action);
  static void Invoke(std::function<void()> action);
  static bool isMainThread();

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Listen(int port);
  void ShowStatus();

  std::unique_ptr<engine::net::HttpListener> listener;
  int mPort = 0;
  Ref<GameObject> m_statusLabel;
};

}  // namespace playpen
