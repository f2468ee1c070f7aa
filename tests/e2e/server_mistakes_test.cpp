#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>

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
/// For a start in which a broken main app is installed, and then given its minute to come up: the minute, and
/// 20 seconds for the rest.
constexpr int kMinuteAndSpare = 4800;
/// What a run says that ends before the menu came.
constexpr char kNoMenu[] = R"(the run ended waiting for "At the menu")";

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

  /// The sample's launch script, which a test may break.
  std::string Launch() const { return app.project.path() + "/Assets/MainApp/LuaScripts/App/Launch.lua.txt"; }
  /// Publishes the sample's main app as `version`.
  void Ship(int version) {
    app.project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", version));
    app.Publish();
  }
  static constexpr std::string_view kRun = "function Launch:Run()\n";
  static constexpr std::string_view kAskForTheSummary = "  Packs.LoadSummary()\n";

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

TEST_F(ServerMistakes,
       AMainAppWithoutItsTemplateIsSetAsideAndTheBuiltInOneTakesOverUntilTheServerSendsAGoodOne) {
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

  // The next start finds no template, and the built-in main app takes over at once.
  const std::string recovered = RunToTheMenu();
  // The version is the one that its manifest gives, Tumble's.
  EXPECT_THAT(recovered,
              HasSubstr("failed to come up: it has no template Prefabs/GameLaunch.prefab. It is set "
                        "aside for good, and the built-in one, version 1, takes over"));
  EXPECT_THAT(recovered, HasSubstr("did not come up on this device"));
  EXPECT_THAT(recovered, Not(HasSubstr("cannot be loaded")));
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(BuiltIn("mainapp/ResourcesManifest.cfg")));
  EXPECT_THAT(RunToTheMenu(), Not(HasSubstr("Installed mainapp")));

  // The server mends its mistake under the same version.
  app.project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", kBadVersion));
  app.Publish();
  ExpectTheMainAppToInstall(kBadVersion);
}

/// A way in which a main app's launch breaks once its template and its scripts are in: the line that is put
/// in its launch, before or after it asks for the summary.
struct Breakage {
  const char* name;
  const char* line;
  bool isAfterTheSummary = true;
  bool quitsItself = false;
};

void PrintTo(const Breakage& breakage, std::ostream* out) {
  *out << breakage.name;
}

class BrokenMainApp : public ServerMistakes, public testing::WithParamInterface<Breakage> {};

// The minute runs from the moment that the built-in main app relaunches into the broken one; a start that has
// not reached the menu by then and a few seconds more ends waiting for it.
TEST_P(BrokenMainApp, CostsAMinuteAfterWhichTheBuiltInOneAndThenTheNextGoodOneReachTheMenu) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  constexpr int kBadVersion = 5;
  const std::string good = io::ReadFile(Launch());
  std::string broken = good;
  const std::string_view at = GetParam().isAfterTheSummary ? kAskForTheSummary : kRun;
  ASSERT_NE(broken.find(at), broken.npos);
  broken.insert(broken.find(at) + at.size(), GetParam().line);
  io::WriteFile(Launch(), broken);
  Ship(kBadVersion);

  // Installed and relaunched into by the built-in main app, it breaks in that very start.
  Journey toTheMenu;
  toTheMenu.Wait("At the menu").Idle(kSettleFrames).Quit();
  const test::ProgramResult stuck = RunAtMost(toTheMenu, kMinuteAndSpare);
  EXPECT_THAT(stuck.output, HasSubstr(fmt::format("Installed mainapp, version {}", kBadVersion)));
  EXPECT_THAT(
      stuck.output,
      HasSubstr(fmt::format("The installed main app, version {}, failed to come up: {}", kBadVersion,
                            GetParam().quitsItself ? "it quit itself" : "it has not come up in 60 seconds")));
  if (GetParam().quitsItself) {
    // It is gone before the built-in one could take over: the next start does.
    EXPECT_THAT(stuck.output, HasSubstr(kNoMenu));
    const std::string next = RunToTheMenu();
    EXPECT_THAT(next,
                HasSubstr(fmt::format("The installed main app, version {}, failed to come up in an earlier "
                                      "start; it is set aside and the built-in one is used",
                                      kBadVersion)));
  } else {
    EXPECT_EQ(stuck.exitCode, 0) << stuck.output;
    EXPECT_THAT(stuck.output, HasSubstr("the built-in one, version 1, takes over"));
    EXPECT_TRUE(test::ComeInOrder(stuck.output, {"takes over", "At the menu"})) << stuck.output;
  }
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(BuiltIn("mainapp/ResourcesManifest.cfg")));
  const std::string refused = RunToTheMenu();
  EXPECT_THAT(refused, HasSubstr("did not come up on this device"));
  EXPECT_THAT(refused, Not(HasSubstr("set aside")));

  // The server publishes a good one, which the next start fetches and comes up with.
  io::WriteFile(Launch(), good);
  Ship(kBadVersion + 1);
  ExpectTheMainAppToInstall(kBadVersion + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, BrokenMainApp,
    testing::Values(Breakage{"ErrsBeforeTheSummary", "  error('broken launch')\n", false},
                    Breakage{"Errs", "  error('broken launch')\n"},
                    Breakage{"WaitsForEver", "  while true do Task.Wait() end\n"},
                    Breakage{"QuitsItself", "  Application.Quit(0)\n", true, true},
                    // A scene of its own, its menu or a blank one, is no sign of having come up.
                    Breakage{"ShowsASceneAndErrs",
                             "  Task.Wait(SceneResourcesManager.LoadSceneAsync('MainApp_Menu'))\n"
                             "  error('broken launch')\n",
                             false},
                    Breakage{"ShowsASceneAndQuits",
                             "  Task.Wait(SceneResourcesManager.LoadSceneAsync('MainApp_Menu'))\n"
                             "  Task.Wait(WaitForSeconds(1))\n"
                             "  Application.Quit(0)\n",
                             false, true},
                    // Nor is asking of its own pack: a size check is no update.
                    Breakage{"MeasuresItsOwnPackForEver", "  while true do Packs.Measure(MAIN_APP) end\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerMistakes, AMainAppThatHangsIsFailedOnceItsStartsThatAChildClosedAddUpToAMinute) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  constexpr int kBadVersion = 5;
  std::string hangs = io::ReadFile(Launch());
  hangs.insert(hangs.find(kAskForTheSummary) + kAskForTheSummary.size(), "  while true do Task.Wait() end\n");
  io::WriteFile(Launch(), hangs);
  Ship(kBadVersion);

  // Every start is closed after 15 seconds, as a child closes a frozen splash, and the server keeps it.
  constexpr int kStarts = 10;
  constexpr int kFifteenSeconds = 900;
  Journey closed;
  closed.Idle(kFifteenSeconds).Quit();
  int failedAt = -1;
  int withoutTheMenu = 0;
  for (int start = 0; start < kStarts; ++start) {
    SCOPED_TRACE(start);
    const test::ProgramResult result = RunAtMost(closed, kFifteenSeconds + kSettleFrames);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const bool hasMenu = result.output.find("At the menu") != std::string::npos;
    if (!hasMenu) ++withoutTheMenu;
    if (failedAt < 0 && result.output.find("failed to come up") != std::string::npos) failedAt = start;
    if (failedAt >= 0 && failedAt < start) {
      EXPECT_TRUE(hasMenu) << result.output;
      EXPECT_THAT(result.output, Not(HasSubstr(fmt::format("Installed mainapp, version {}", kBadVersion))));
    }
  }
  ASSERT_GE(failedAt, 0) << "It is never failed";
  EXPECT_LT(failedAt, kStarts - 1) << "No start after the one in which it failed";
  // Each start gives it at most 15 seconds, less what the built-in main app takes to fetch it: a minute in
  // all takes four or five of them, the one that fails included, where the built-in main app takes over.
  // Those between, in which it is set aside for a while, reach the menu with the built-in one.
  EXPECT_LE(withoutTheMenu, 5);
}

TEST_F(ServerMistakes, AGoodMainAppWhoseMenuIsAnAdditiveSceneComesUpAndIsKept) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  constexpr int kVersion = 5;
  const std::string router = app.project.path() + "/Assets/MainApp/LuaScripts/App/Router.lua.txt";
  const std::string single = "SceneResourcesManager.LoadSceneAsync(MENU_SCENE)";
  std::string additive = io::ReadFile(router);
  ASSERT_NE(additive.find(single), additive.npos);
  additive.replace(additive.find(single), single.size(),
                   "SceneResourcesManager.LoadSceneAsync(MENU_SCENE, LoadSceneMode.Additive)");
  io::WriteFile(router, additive);
  Ship(kVersion);

  // Well past the minute in the menu, and again at the next start.
  constexpr int kSeventySeconds = 3900;  // 65 seconds.
  Journey play;
  play.Wait(fmt::format("Installed mainapp, version {}", kVersion))
      .Wait("At the menu")
      .Idle(kSeventySeconds)
      .Quit();
  const test::ProgramResult installed = RunAtMost(play, kAmpleFrames + kSeventySeconds);
  EXPECT_EQ(installed.exitCode, 0) << installed.output;
  Journey again;
  again.Wait("At the menu").Idle(kSeventySeconds).Quit();
  const test::ProgramResult kept = RunAtMost(again, kAmpleFrames + kSeventySeconds);
  EXPECT_EQ(kept.exitCode, 0) << kept.output;
  for (const std::string& log : {installed.output, kept.output}) {
    EXPECT_THAT(log, Not(HasSubstr("failed to come up")));
    EXPECT_THAT(log, Not(HasSubstr("set aside")));
  }
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(Site(fmt::format("game/mainapp/{}/AssetBundle/ResourcesManifest.cfg", kVersion))));
}

TEST_F(ServerMistakes, AGoodMainAppWhoseStartsAreCutShortIsFetchedAgainUntilItComesUp) {
  Journey first;
  first.ClaimTheBonus().Quit();
  ASSERT_EQ(app.Run(first).exitCode, 0);

  // Two seconds pass before it asks for the summary, and a child closes it meanwhile.
  constexpr int kVersion = 5;
  const std::string good = io::ReadFile(Launch());
  std::string slow = good;
  slow.insert(slow.find(kRun) + kRun.size(), "  print('A slow start')\n  Task.Wait(WaitForSeconds(2))\n");
  io::WriteFile(Launch(), slow);
  Ship(kVersion);

  Journey closed;
  closed.Wait("A slow start").Idle(30).Quit();
  const auto cutShort = [&] {
    const test::ProgramResult result = RunAtMost(closed);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("A slow start"));
  };
  const auto killed = [&] {
    auto program = app.Start(closed, {}, {"--frames", std::to_string(kAmpleFrames)});
    program->AwaitLine("A slow start");
    program->Signal(SIGKILL);
    program->Wait();
  };
  const std::string installed = fmt::format("Installed mainapp, version {}", kVersion);
  std::string runs;
  // Each time its starts are cut short twice in a row, the built-in main app waits longer to fetch it again.
  for (const int spacing : {1, 2}) {
    SCOPED_TRACE(spacing);
    cutShort();
    killed();
    const std::string setAside = RunToTheMenu();
    EXPECT_THAT(setAside, HasSubstr(fmt::format("may be installed again in {} starts", spacing)));
    for (int start = 1; start < spacing; ++start) {
      const std::string waiting = RunToTheMenu();
      EXPECT_THAT(waiting, HasSubstr("had its starts cut short on this device")) << start;
      EXPECT_THAT(waiting, Not(HasSubstr(installed))) << start;
    }
  }
  // A child who waits sees it come up.
  Journey patient;
  patient.Wait(installed).Wait("At the menu").Quit();
  const test::ProgramResult result = RunAtMost(patient);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(RunToTheMenu(), Not(HasSubstr("set aside")));
  EXPECT_EQ(io::ReadFile(Installed("mainapp/ResourcesManifest.cfg")),
            io::ReadFile(Site(fmt::format("game/mainapp/{}/AssetBundle/ResourcesManifest.cfg", kVersion))));
}

}  // namespace
}  // namespace playpen
