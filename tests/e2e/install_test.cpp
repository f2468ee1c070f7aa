#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>

#include "engine/io/files.h"
#include "support/packed_project.h"
#include "support/program.h"

namespace playpen {
namespace {

namespace io = engine::io;
using testing::HasSubstr;
using testing::Not;

constexpr char kCopyBegins[] = "mainapp  Start => CopyAllInitialFiles";
/// At one bundle a frame, copying these leaves time for a kill.
constexpr int kBundles = 40;

/// The real program on an app whose script reads a text from each bundle, says which version they are, and
/// quits.
class Install : public testing::Test {
 protected:
  Install() {
    project
        .Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"components": [
          {"type": "LuaBehaviourMain", "luaScript": "Assets/MainApp/LuaScripts/Launch.lua.txt"}]})")
        .Write("Assets/MainApp/LuaScripts/CommonMain.lua.txt", "")
        .Write("Assets/MainApp/LuaScripts/GameMain.lua.txt", "GameMain = {Start = function() end}")
        .Write("Assets/MainApp/LuaScripts/Launch.lua.txt", fmt::format("local bundles = {}", kBundles) + R"(
          local versions = ""
          for i = 1, bundles do
            local asset = ResourcesManager.LoadMainAppResource(("Part%02d/Version.txt"):format(i))
            versions = versions .. (asset and asset.text or "?")
          end
          print("versions: " .. versions)
          Application.Quit(0)
          return {New = function() return {} end})");
    Ship(1);
  }

  void Ship(int version) {
    project.Write("Assets/MainApp/pack.json",
                  fmt::format(R"({{"version": {}, "compress": false}})", version));
    for (int i = 1; i <= kBundles; ++i) {
      project.Write(fmt::format("Assets/MainApp/Part{:02}/Version.txt", i), std::to_string(version));
    }
    project.PackWhole(folder.path());
  }

  std::vector<std::string> Command() const {
    return {test::BuildPath("bin/playpen"),
            "--headless",
            "--size",
            "64x64",
            "--frames",
            "600",
            "--app",
            folder / "app",
            "--data",
            folder / "data"};
  }

  /// Runs the app, expects every bundle to be installed in that version, and answers the log.
  std::string StartWithVersion(char version) {
    const test::ProgramResult result = test::RunProgram(Command());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.output, HasSubstr("versions: " + std::string(kBundles, version)));
    EXPECT_EQ(io::ListFilesBelow(folder / "data/files/AssetBundle/mainapp"),
              io::ListFilesBelow(folder / "app/StreamingAssets/AssetBundle/mainapp"));
    return result.output;
  }

  /// On a very busy machine the kill may come late, so no test may count on the copy being unfinished.
  void KillDuringTheCopy() {
    test::Program program(Command());
    program.AwaitLine("=> CopyAllInitialFiles : mainapp/part03_ab");
    program.Signal(SIGKILL);
    program.Wait();
  }

  test::Project project;
  test::TemporaryFolder folder;
};

TEST_F(Install, CopiesAtTheFirstStartAndAfterAnUpdateAndAtNoOther) {
  EXPECT_THAT(StartWithVersion('1'), HasSubstr(kCopyBegins));
  EXPECT_THAT(StartWithVersion('1'), Not(HasSubstr(kCopyBegins)));
  Ship(2);
  EXPECT_THAT(StartWithVersion('2'), HasSubstr(kCopyBegins));
  EXPECT_THAT(StartWithVersion('2'), Not(HasSubstr(kCopyBegins)));
}

TEST_F(Install, RecoversFromAKillDuringTheFirstCopyAndDuringAnUpdate) {
  KillDuringTheCopy();
  StartWithVersion('1');
  Ship(2);
  KillDuringTheCopy();
  StartWithVersion('2');
  EXPECT_THAT(StartWithVersion('2'), Not(HasSubstr(kCopyBegins)));
}

}  // namespace
}  // namespace playpen
