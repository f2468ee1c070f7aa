#include "engine/io/application.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {
namespace {

AppInfo ParseAppInfo(const Json& json) {
  if (!json.isObject()) json.ThrowExpected("an object");
  AppInfo info;
  for (const auto& [key, value] : json.members()) {
    if (key == "productName") {
      info.productName = value.AsString();
    } else if (key == "identifier") {
      info.identifier = value.AsString();
    } else if (key == "version") {
      info.version = value.AsString();
    } else if (key == "allowPlainHttp") {
      info.allowPlainHttp = value.AsBool();
    } else if (key == "trustedCertificates") {
      info.trustedCertificates = value.AsString();
    } else {
      throw JsonError("unknown key " + key);
    }
  }
  return info;
}

AppInfo ReadAppInfo(const std::string& path) {
  try {
    if (io::FileExists(path)) return ParseAppInfo(Json::Parse(io::ReadFile(path)));
  } catch (const std::runtime_error& error) {
    Log::Error("{}: {}", path, error.what());
  }
  return {};
}

struct InstalledApp {
  std::string folder = io::AbsolutePath(Runtime::Current().options().appFolder);
  std::string streamingAssets = io::JoinPath(folder, "StreamingAssets");
  AppInfo info = ReadAppInfo(io::JoinPath(folder, "app.json"));
};

std::string CreateDataFolder(const char* name) {
  const std::string& data = Runtime::Current().options().dataFolder;
  if (data.empty()) throw Error("This run has no data folder");
  const std::string path = io::JoinPath(io::AbsolutePath(data), name);
  io::CreateFolders(path);
  return path;
}

struct QuitRequest {
  bool isByTheApp = false;
};

struct DataFolders {
  std::string persistent = CreateDataFolder("files");
  std::string cache = CreateDataFolder("cache");
};

}  // namespace

const std::string& Application::appPath() {
  return Slot<InstalledApp>().folder;
}

const std::string& Application::streamingAssetsPath() {
  return Slot<InstalledApp>().streamingAssets;
}

const std::string& Application::persistentDataPath() {
  return Slot<DataFolders>().persistent;
}

const std::string& Application::temporaryCachePath() {
  return Slot<DataFolders>().cache;
}

const AppInfo& Application::info() {
  return Slot<InstalledApp>().info;
}

const std::string& Application::productName() {
  return info().productName;
}

const std::string& Application::identifier() {
  return info().identifier;
}

const std::string& Application::version() {
  return info().version;
}

void Application::Quit(int exitCode) {
  Runtime& runtime = Runtime::Current();
  if (!runtime.quitRequested()) Slot<QuitRequest>().isByTheApp = true;
  runtime.RequestQuit(exitCode);
}

bool Application::hasQuitItself() {
  const QuitRequest* request = ExistingSlot<QuitRequest>();
  return request && request->isByTheApp;
}

}  // namespace engine
