#include "debugtools/console/console_server.h"

#include "debugtools/console/main_thread_queue.h"
#include "debugtools/console/res.h"
#include "debugtools/console/routes.h"
#include "engine/asset/resources.h"
#include "engine/canvas/text.h"
#include "engine/net/addresses.h"
#include "foundation/server_settings.h"

namespace playpen {
namespace {

struct Known {
  WeakRef<ConsoleServer> instance;
};

/// Not a slot, since other threads ask for it. It is closed and empty between runs.
MainThreadQueue& Actions() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace

std::vector<std::string> ListeningAddresses(const std::string& configured, bool hasIPv6) {
  // Every interface is those of both families, where the device has IPv6.
  if (configured == "0.0.0.0" && hasIPv6) return {configured, "::"};
  return {configured};
}

ConsoleServer::ConsoleServer() = default;
ConsoleServer::~ConsoleServer() = default;

Ref<ConsoleServer> ConsoleServer::Instance() {
  if (const auto known = Slot<Known>().instance.Lock()) return known;
  return GameObject::Create("ConsoleServer")->AddComponent<ConsoleServer>();
}

void ConsoleServer::Awake() {
  engine::KeepAcrossScenes(gameObject());
  if (Slot<Known>().instance) return;
  Slot<Known>().instance = this;
  Actions().Open();
}

void ConsoleServer::Update() {
  if (isRunning()) Console::Instance().ReadClock();
  Actions().Drain();
}

void ConsoleServer::OnDestroy() {
  if (isStarted() || isRunning()) Stop();
  if (Slot<Known>().instance.get() == this) Actions().Close();
}

void ConsoleServer::StartServer(int port, bool isRegisterLogCallback) {
  if (!isRunning()) Listen(port);
  Log::OnMessage().Remove(this);
  if (isRegisterLogCallback) {
    Log::OnMessage().Add(this, [](const engine::LogEntry& entry) { Console::Instance().LogCallback(entry); });
  }
  ShowStatus();
}

void ConsoleServer::Listen(int port) {
  mPort = port;
  try {
    engine::net::HttpListener::Options options{
        .port = port,
        .addresses = ListeningAddresses(Servers().consoleAddress, engine::net::SupportsIPv6()),
        .screen = &ConsoleRoutes::RefuseForeign};
    const auto listen = [&] {
      return std::make_unique<engine::net::HttpListener>(
          options, std::bind_front(&ConsoleRoutes::HandleRequest, ConsoleRoutes()));
    };
    const bool alsoIPv6 = options.addresses.size() > 1;
    try {
      listener = listen();
    } catch (const std::exception& error) {
      if (!alsoIPv6) throw;
      options.addresses.pop_back();
      listener = listen();
      Log::Warning("The console server listens on IPv4 alone: {}", error.what());
    }
    mPort = listener->port();
    Log::Info("Starting Console Server on port : {}", mPort);
  } catch (const std::exception& error) {
    Log::Error("The console server cannot start: {}", error.what());
  }
}

void ConsoleServer::ShowStatus() {
  if (!m_statusLabel)
    m_statusLabel = Instantiate(engine::Resources::Load<GameObject>("ConsoleServer/Status"), transform());
  for (const auto& copy : m_statusLabel->GetComponentsInChildren<engine::Text>()) {
    copy->SetText(std::string("Console Server ：") + (isRunning() ? "Running" : "Stopped"));
  }
}

void ConsoleServer::Stop() {
  // Before the capture ends, so that the log files say so.
  Log::Info("Stop listening at :{}", mPort);
  Log::OnMessage().Remove(this);
  Actions().Close();
  listener.reset();
  Actions().Open();
  Destroy(std::exchange(m_statusLabel, nullptr));
}

std::string ConsoleServer::IP() {
  for (const engine::net::LocalAddress& address : engine::net::LocalAddresses()) {
    if (address.isIPv6) continue;
    Log::Info("IP=> " + address.text);
    for (const char* privateStart : {"10.", "192.", "172."}) {
      if (address.text.starts_with(privateStart)) return address.text;
    }
  }
  return "localhost";
}

void ConsoleServer::AddCustomAction(const std::string& key, CustomAction action) {
  Console::Instance().customActions[key] = std::move(action);
}

void ConsoleServer::AddLuaStartAction(CustomAction mainaction, CustomAction action,
                                      const std::string& filterKey) {
  if (action) AddCustomAction(Res::LUA_ENTER_KEY, std::move(action));
  AddCustomAction(Res::LUA_MAIN_ENTER_KEY, std::move(mainaction));
  Console::Instance().LUA_FILTER_KEY = filterKey;
}

void ConsoleServer::InvokeAsync(std::function<void()> action) {
  Actions().InvokeAsync(std::move(action));
}

void ConsoleServer::Invoke(std::function<void()> action) {
  Actions().Invoke(std::move(action));
}

bool ConsoleServer::isMainThread() {
  return Actions().isMainThread();
}

}  // namespace playpen
