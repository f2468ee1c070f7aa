#include <algorithm>

#include "debugtools/console/console.h"
#include "debugtools/console/console_server.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/net/url.h"

namespace playpen {
namespace {

namespace Application = engine::Application;
namespace io = engine::io;

constexpr double kBytesPerKilobyte = 1024;

bool IsSidecar(const std::string& path) {
  return path.ends_with(".meta");
}

std::string EscapePath(const std::string& path) {
  auto elements = text::Split(path, "/");
  for (std::string& element : elements) element = engine::net::EscapeUrl(element);
  return text::Join(elements, "/");
}

}  // namespace

void Console::RegisterFileCommands() {
  const auto addListing = [this](const char* command, const char* kind, const std::string& folder) {
    RegisterCommand(
        command,
        fmt::format("print all files in {} directory, parameters could be ignored folders, split with space",
                    kind),
        std::bind_front(&Console::ListFiles, this, folder));
  };
  addListing("sdirs", "streaming assets", Application::streamingAssetsPath());
  addListing("tdirs", "temporary assets", Application::temporaryCachePath());
  addListing("pdirs", "persistent", Application::persistentDataPath());

  RegisterCommand("gettfile", "get file from temporary directory",
                  std::bind_front(&Console::OfferFile, this, Application::temporaryCachePath()));
  RegisterCommand("getpfile", "get file from persistent directory",
                  std::bind_front(&Console::OfferFile, this, Application::persistentDataPath()));
  RegisterCommand("getsfile",
                  "get file from Streaming directory, the file would be copied into persistent path first",
                  std::bind_front(&Console::OfferFile, this, Application::streamingAssetsPath()));
}

void Console::ListFiles(const std::string& folder, const Arguments& ignored) {
  for (const std::string& name : io::ListFilesBelow(folder)) {
    const std::string path = io::JoinPath(folder, name);
    const auto ignores = [lower = text::ToLower(path)](const std::string& part) {
      return !part.empty() && text::Contains(lower, part);
    };
    if (IsSidecar(name) || std::ranges::any_of(ignored, ignores)) continue;
    Log(fmt::format("{:->10.2f}KB - {}", io::FileSize(path).value_or(0) / kBytesPerKilobyte, path));
  }
}

void Console::OfferFile(const std::string& folder, const Arguments& args) {
  if (args.empty()) return Log("A file path should be given!");
  const bool isInApp = folder == Application::streamingAssetsPath();
  for (const std::string& name : io::ListFilesBelow(folder)) {
    const std::string path = io::JoinPath(folder, name);
    if ((isInApp && IsSidecar(name)) || !text::Contains(text::ToLower(path), text::ToLower(args[0])))
      continue;
    // Only the two writable folders are served.
    if (isInApp) io::CopyFile(path, io::JoinPath(Application::persistentDataPath(), name));
    return Log(fmt::format("-> http://{0}:{1}/download/{2}", ConsoleServer::IP(),
                           ConsoleServer::Instance()->Port(), EscapePath(name)));
  }
}

}  // namespace playpen
