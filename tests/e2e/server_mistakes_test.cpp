#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "sample_app.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::Json;
using test::Journey;
using testing::HasSubstr;
using testing::Not;

/// Ample for a start to reach the menu and to fetch what it needs, so that one that hangs ends.
constexpr int kAmpleFrames = 6000;
/// For a start that is known to hang, once it has done what a test looks for.
constexpr int kHangingFrames = 1200;

/// Counts the lines of `log` that hold `text`.
int LinesWith(const std::string& log, std::string_view text) {
  int count = 0;
  for (size_t at = log.find(text); at != log.npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

/// The sample on a server that then makes mistakes.
class ServerMistakes : public testing::Test {
 protected:
  std::string Site(const std::string& path = "") const { return app.folder / ("site/" + path); }
  std::string Installed(const std::string& path) const {
    return app.folder / ("data/files/AssetBundle/" + path);
  }
  std::string BuiltIn(const std::string& path) const {
    return app.folder / ("app/StreamingAssets/AssetBundle/" + path);
  }

  Json Summary() const { return Json::Parse(io::ReadFile(Site("summary"))); }
  void Serve(const Json& summary) { io::WriteFile(Site("summary"), summary.DumpIndented()); }

  /// Serves Tumble's pack also as the pack `name` of `version`, and answers its entry, which vouches for it.
  Json OfferTumbleAs(const std::string& name, int version) {
    Json entry = Summary()["gameconfig"]["Tumble"];
    const std::string tumble = fmt::format("game/Tumble/{}/AssetBundle", entry["version"].AsInteger());
    io::CopyFolder(Site(tumble), Site(fmt::format("game/{}/{}/AssetBundle", name, version)));
    entry.Set("version", version);
    return entry;
  }

  /// Runs a start that is to reach the menu, and answers its log.
  std::string RunToTheMenu() {
    Journey journey;
    journey.Wait("At the menu").Idle(kSettleFrames).Quit();
    const test::ProgramResult result = RunAtMost(journey);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
  }

  /// Runs a start that is to install the main app of `version` that is served and reach the menu, and another
  /// that keeps it.
  void ExpectTheMainAppToInstall(int version) {
    Journey update;
    update.Wait(fmt::format("Installed mainapp, version {}", version)).Wait("At the menu").Quit();
    const test::ProgramResult installed = RunAtMost(update);
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_THAT(RunToTheMenu(), Not(HasSubstr("set aside")));
    EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
              io::ReadFile(Site(fmt::format("game/mainapp/{}/AssetBundle/ResourcesManifest.cfg", version))));
  }

  test::ProgramResult RunAtMost(const Journey& journey, int frames = kAmpleFrames) {
    return app.Start(journey, {}, {"--frames", std::to_string(frames)})->Wait();
  }

  /// For the downloads that the menu starts by itself.
  static constexpr int kSettleFrames = 300;
  test::SampleApp app;
};

TEST_F(ServerMistakes, AGameWhosePackFolderIsAnotherPacksIsSkippedWithOneWarning) {
  Json summary = Summary();
  Json& games = *summary.Find("gameconfig");
  const std::vector<std::string> unfit = {"MainApp", "background", "tumble", "Dress Up"};
  for (const std::string& name : unfit) {
    games.Set(name, OfferTumbleAs(name, 9));
    summary.Find("gamelist")->Add(name);
  }
  Serve(summary);

  Journey first;
  first.ClaimTheBonus().Idle(kSettleFrames).Quit();
  const test::ProgramResult result = RunAtMost(first);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (const std::string& name : unfit) {
    EXPECT_EQ(LinesWith(result.output, fmt::format("The summary's game \"{}\" is skipped", name)), 1)
        << result.output;
  }
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(BuiltIn("mainapp/ResourcesManifest.cfg")));
  EXPECT_FALSE(io::FileExists(Installed("background/ResourcesManifest.cfg")));
  EXPECT_FALSE(io::FolderExists(Installed("tumble")));

  RunToTheMenu();
}

TEST_F(ServerMistakes, AMainAppThatDoesNotComeUpIsSetAsideUntilTheServerSendsAGoodOne) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  // A game's pack as the main app: its digests match, but it has no launch template.
  constexpr int kBadVersion = 5;
  Json summary = Summary();
  summary.Set("mainapp", OfferTumbleAs("mainapp", kBadVersion));
  Serve(summary);
  Journey toTheMenu;
  toTheMenu.Wait("At the menu").Idle(kSettleFrames).Quit();
  const std::string updated = RunAtMost(toTheMenu, kHangingFrames).output;
  ASSERT_THAT(updated, HasSubstr("Installed mainapp"));
  const std::string stuck = RunAtMost(toTheMenu, kHangingFrames).output;
  ASSERT_THAT(stuck, HasSubstr("The template Prefabs/GameLaunch.prefab cannot be loaded"));

  const std::string recovered = RunToTheMenu();
  EXPECT_THAT(recovered, HasSubstr("set aside"));
  EXPECT_THAT(recovered, HasSubstr("REQUEST: "));
  EXPECT_THAT(recovered, HasSubstr("did not come up on this device"));
  EXPECT_THAT(recovered, Not(HasSubstr("Installed mainapp")));
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(BuiltIn("mainapp/ResourcesManifest.cfg")));

  // The server mends its mistake under the same version.
  app.project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", kBadVersion));
  app.Publish();
  ExpectTheMainAppToInstall(kBadVersion);
}

TEST_F(ServerMistakes, AMainAppWhoseScriptsFailOnceItsTemplateIsInIsSetAsideUntilTheServerMendsIt) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  // Its template and its scripts load, but its launch fails before it asks for the summary.
  const std::string launch = app.project.path() + "/Assets/MainApp/LuaScripts/App/Launch.lua.txt";
  const std::string goodLaunch = io::ReadFile(launch);
  constexpr std::string_view kRun = "function Launch:Run()\n";
  ASSERT_THAT(goodLaunch, HasSubstr(kRun));
  io::WriteFile(launch,
                engine::text::Replace(goodLaunch, kRun, std::string(kRun) + "  error('broken launch')\n"));
  constexpr int kBadVersion = 5;
  app.project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", kBadVersion));
  app.Publish();

  // Set aside once after two starts that never came up; the built-in one fetches it once more, and it is set
  // aside for good after two more.
  Journey toTheMenu;
  toTheMenu.Wait("At the menu").Idle(kSettleFrames).Quit();
  std::string runs;
  for (int start = 0; start < 6; ++start) {
    const std::string output = RunAtMost(toTheMenu, kHangingFrames).output;
    EXPECT_THAT(output, HasSubstr("broken launch")) << start;
    EXPECT_THAT(output, HasSubstr(R"(the run ended waiting for "At the menu")")) << start;
    runs += output;
  }
  EXPECT_EQ(LinesWith(runs, fmt::format("Installed mainapp, version {}", kBadVersion)), 2);
  EXPECT_EQ(LinesWith(runs, "set aside and the built-in one is used"), 1);
  const std::string recovered = RunToTheMenu();
  EXPECT_THAT(recovered, HasSubstr("set aside and the built-in one is used"));
  EXPECT_THAT(recovered, HasSubstr("did not come up on this device"));

  // The server mends its mistake under the same version.
  io::WriteFile(launch, goodLaunch);
  app.Publish();
  ExpectTheMainAppToInstall(kBadVersion);
}

}  // namespace
}  // namespace playpen
