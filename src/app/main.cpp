#include <cstdio>
#include <cstdlib>

#include "app/classes.h"
#include "app/command_line.h"
#include "app/launchers.h"
#include "app/wiring.h"
#include "engine/asset/resources.h"
#include "engine/device/device.h"
#include "engine/device/jni_side.h"
#include "engine/device/window.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "engine/script/script_watch.h"
#include "shell/bridge/desktop_phone.h"

namespace playpen {
namespace {

std::shared_ptr<engine::JavaSide> MakeJavaSide(const CommandLine& line) {
  if (line.javaClassPath) return engine::StartJniSide(*line.javaClassPath);
  auto phone = std::make_shared<DesktopPhone>();
  phone->SetAttended(!line.runtime.headless && line.inputFile.empty() && line.loop.frames == 0);
  if (!line.phoneFile.empty()) phone->ReadAnswers(engine::io::ReadFile(line.phoneFile), line.phoneFile);
  return phone;
}

void LoadFirstScene(const std::string& appFolder) {
  const auto scene = engine::Resources::Load<engine::SceneAsset>(kFirstScene);
  if (!scene)
    throw engine::Error(appFolder + " has no usable first scene, Resources/" + kFirstScene + ".scene");
  engine::Scenes::LoadNow(*scene);
}

/// An unmet wait, and the lines after it that were never played, make the run a failure.
int ExitCode(const CommandLine& line, int exitCode) {
  if (line.inputFile.empty()) return exitCode;
  const std::optional<engine::Device::HeldWait> unmet = engine::Device::UnmetWait();
  if (!unmet) return exitCode;
  std::fprintf(stderr, "playpen: %s:%d: the run ended waiting for \"%s\"%s\n", line.inputFile.c_str(),
               unmet->wait.line, unmet->wait.text.c_str(),
               unmet->holdsLinesBack ? "; the lines after it were not played" : "");
  return exitCode == EXIT_SUCCESS ? EXIT_FAILURE : exitCode;
}

/// The exit status of a run of `--frames N` that had to stop a script, unless the app asked for another.
constexpr int kExitScriptStopped = 3;

int Run(const CommandLine& line) {
  RegisterAllClasses();
  engine::Runtime runtime(line.runtime);
  engine::SetJavaSide(MakeJavaSide(line));
  if (!line.inputFile.empty()) {
    engine::Device::Play(engine::ParseInputScript(engine::io::ReadFile(line.inputFile), line.inputFile));
  }
  // Asked for now, so that a data folder that cannot be made stops the start.
  engine::Application::persistentDataPath();
  if (!line.runtime.headless) {
    engine::window::Open(engine::Application::productName(), line.runtime.screenWidth,
                         line.runtime.screenHeight);
  }
  Wire();
  LoadFirstScene(line.runtime.appFolder);
  engine::RunMainLoop(line.loop);
  return ExitCode(line, runtime.exitCode());
}

/// The run's end, which calls the quit handlers, is over before its stopped scripts are counted.
int Play(const CommandLine& line) {
  const int exitCode = Run(line);
  const int stopped = engine::ScriptWatch::StoppedScripts();
  if (line.loop.frames == 0 || exitCode != EXIT_SUCCESS || stopped == 0) return exitCode;
  std::fprintf(stderr, "playpen: the run had to stop %d script%s\n", stopped, stopped == 1 ? "" : "s");
  return kExitScriptStopped;
}

}  // namespace
}  // namespace playpen

int main(int argc, char** argv) {
  try {
    const auto line = playpen::ParseCommandLine(argc, argv);
    return line ? playpen::Play(*line) : EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "playpen: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
