#include "app/launchers.h"
#include "content/catalogue/summary_model.h"
#include "content/download/game_downloader_manager.h"
#include "content/loading/scene_resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "content/packs/main_app_trial.h"
#include "content/packs/resources_manifest.h"
#include "debugtools/console/console.h"
#include "debugtools/console/console_server.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "foundation/server_settings.h"
#include "foundation/settings.h"
#include "luahost/lua_host_test.h"
#include "shell/qv_application.h"
#include "support/real_time.h"
#include "support/test_server.h"
#include "support/touches.h"

namespace playpen {
namespace {

using enum CommandPosEnum;
using testing::ElementsAre;

constexpr int kWidth = 1000;
constexpr int kHeight = 500;

/// Taps the midpoints of the screen's edges in that order.
void TapEdges(std::initializer_list<CommandPosEnum> places) {
  for (const CommandPosEnum place : places) {
    switch (place) {
      case Top:
        test::Tap({kWidth / 2, kHeight - 1});
        break;
      case Right:
        test::Tap({kWidth - 1, kHeight / 2});
        break;
      case Bottom:
        test::Tap({kWidth / 2, 1});
        break;
      default:
        test::Tap({1, kHeight / 2});
    }
  }
  test::Tap({kWidth / 2, kHeight / 2});  // The switch flips in the frame after the last tap.
}

/// The app's first scene with its launcher, on a packed app whose launch template is "Launched".
class Launcher : public LuaHostTest {
 protected:
  Launcher() {
    project.Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"name": "Launched"})");
    AddResource("ServerSettings.asset",
                R"({"type": "ServerSettings", "consoleAddress": "127.0.0.1", "consolePort": 0})");
  }

  template <class Kind>
  void Launch() {
    test::SetScreenSize(kWidth, kHeight);
    project.Pack(folder.path());
    Spawn<Kind>();
    ASSERT_TRUE(StepUntil([] { return bool(GameObject::Find("Launched")); }));
    settingsMessage = log.TakeErrors();
  }

  /// Installs, as an update would have, the built-in main app under a later version; unless `launchable`, its
  /// manifest no longer knows the launch template.
  void InstallLaterMainApp(bool launchable) {
    project.Pack(folder.path());
    const std::string installed = folder / "data/files/AssetBundle/mainapp";
    engine::io::CopyFolder(folder / "app/StreamingAssets/AssetBundle/mainapp", installed);
    std::string manifest = engine::io::ReadFile(installed + "/ResourcesManifest.cfg");
    manifest = text::Replace(manifest, R"("Version": 1)", R"("Version": 2)");
    if (!launchable) manifest = text::Replace(manifest, "gamelaunch.prefab", "elsewhere.prefab");
    engine::io::WriteFile(installed + "/ResourcesManifest.cfg", manifest);
  }

  /// Whether a start of the launcher (by default the one without scripts) puts the launch template in the
  /// scene, and then a restart once the scripts have had time to come up.
  template <class Kind = OrrinGameLauncher>
  bool ComesUp() {
    Spawn<Kind>();
    const bool isUp = StepUntil([] { return bool(GameObject::Find("Launched")); }, 5);
    Step(kScriptFrames);
    log.TakeErrors();
    Restart();
    return isUp;
  }

  /// A start of the launcher with scripts that lasts `seconds` on the engine's clock, and then is cut off
  /// unless it has ended itself.
  void RunAStart(double seconds) {
    Spawn<GameLaunch>();
    Advance(seconds);
    log.TakeErrors();
    Restart();
  }

  /// A start that is cut off before it has come up.
  void StartAndKill() {
    Spawn<OrrinGameLauncher>();
    Step();
    Restart();
  }

  /// The main app's launch template brings up its scripts, whose `GameMain.Start` runs `body`.
  void ScriptTheMainApp(std::string_view body) {
    project.Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"name": "Launched", "components": [
      {"type": "LuaBehaviourMain", "luaScript": "Assets/MainApp/LuaScripts/Launch.lua.txt"}]})");
    Script("MainApp", "Launch", "return {New = function() return {} end}");
    Script("MainApp", "GameMain", fmt::format("GameMain = {{Start = function() {} end}}", body));
  }

  /// A copy of the installed main app's configuration files, as a later update would fetch them again.
  std::string KeepInstalled(const std::string& name) const {
    const std::string kept = folder / ("kept/" + name);
    engine::io::CopyFolder(folder / "data/files/AssetBundle/mainapp", kept);
    return kept;
  }

  /// For the scripts to ask for the summary.
  static constexpr int kScriptFrames = 10;

  std::string InstalledVersion() const {
    return std::to_string(
        ResourcesManifest::Load(folder / "data/files/AssetBundle/mainapp/ResourcesManifest.cfg")
            ->RawData->Version);
  }

  /// What the launcher says of the log's setting: an error either way.
  std::vector<std::string> settingsMessage;
};

TEST_F(Launcher, KeepsTheAppObjectAndLoadsFromBundlesAndThenSilencesTheLog) {
  AddResource("SettingAsset.asset",
              R"({"type": "SettingAsset", "IsNeedHotFix": false, "IsLogEnabled": false})");
  Launch<GameLaunch>();
  EXPECT_EQ(engine::FindObjectsOfType<QVApplication>().size(), 1);
  EXPECT_TRUE(Settings()->IsNeedHotFix);
  EXPECT_TRUE(AssetBundleManager::Instance()->IsReady);
  const auto& resources = ResourcesManager::LoadPattern();
  const auto& scenes = SceneResourcesManager::LoadPattern();
  EXPECT_NE(resources, scenes);
  EXPECT_EQ(resources->ResourcesLoadPatternEnum(), LoadPatternEnum::AssetBundle);
  EXPECT_EQ(scenes->SceneLoadPatternEnum(), LoadPatternEnum::AssetBundle);
  EXPECT_THAT(settingsMessage, ElementsAre("SettingAsset中日志已关闭，需要调试请打开！！"));
  EXPECT_FALSE(Log::enabled());
}

TEST_F(Launcher, TheBuiltInTapsSwitchTheLogAndTheConsoleWithItsLuaRunners) {
  Launch<GameLaunch>();
  EXPECT_THAT(Settings()->CommandPostions, ElementsAre(Top, Right, Bottom, Left, Top));
  Log::SetEnabled(false);
  TapEdges({Top, Right, Bottom, Left, Top});
  EXPECT_TRUE(Log::enabled());
  TapEdges({Top, Right, Bottom, Left, Top});
  EXPECT_FALSE(Log::enabled());

  const auto console = ConsoleServer::Instance;
  TapEdges({Left, Bottom, Right, Top, Left});
  EXPECT_TRUE(Log::enabled());
  ASSERT_TRUE(console()->isRunning());
  for (const char* line : {"luam", "said = 'console'", "EXIT"}) Console::Instance().Run(line);
  EXPECT_EQ(Container().Text("said"), "console");
  TapEdges({Left, Bottom, Right, Top, Left});
  EXPECT_FALSE(Log::enabled());
  EXPECT_FALSE(console()->isRunning());
}

TEST_F(Launcher, TheSettingsTapsReplaceTheBuiltInOnesOfTheLogAlone) {
  AddResource("SettingAsset.asset", R"({"type": "SettingAsset", "CommandPostions": ["Left", "Right"]})");
  Launch<OrrinGameLauncher>();
  Log::SetEnabled(false);
  TapEdges({Top, Right, Bottom, Left, Top});
  EXPECT_FALSE(Log::enabled());
  TapEdges({Left, Right});
  EXPECT_TRUE(Log::enabled());
}

TEST_F(Launcher, AMainAppThatFailsIsSetAsideForGoodAndOneCutShortForAWhileThatGrows) {
  InstallLaterMainApp(false);
  const std::string failed = KeepInstalled("failed");
  // The built-in main app takes over in the same start.
  EXPECT_TRUE(ComesUp());
  EXPECT_TRUE(
      log.Has("The installed main app, version 2, failed to come up: it has no template "
              "Prefabs/GameLaunch.prefab. It is set aside for good, and the built-in one, version 1, takes "
              "over"));
  EXPECT_EQ(InstalledVersion(), "1");
  log.Clear();
  EXPECT_TRUE(ComesUp());
  EXPECT_FALSE(log.Has("set aside"));
  EXPECT_TRUE(MainAppTrial::WasSetAside(failed));

  InstallLaterMainApp(true);
  const std::string cutOff = KeepInstalled("cut off");
  StartAndKill();
  EXPECT_TRUE(ComesUp());
  StartAndKill();
  EXPECT_TRUE(ComesUp());
  EXPECT_EQ(InstalledVersion(), "2") << "A start that came up clears what was cut off before";
  // A child may close a good main app's slow start again and again: each time it waits longer, and it is
  // fetched again in the end.
  for (const int spacing : {1, 2, 4}) {
    SCOPED_TRACE(spacing);
    StartAndKill();
    StartAndKill();
    EXPECT_TRUE(ComesUp());
    EXPECT_EQ(InstalledVersion(), "1");
    EXPECT_TRUE(log.Has(fmt::format("may be installed again in {} starts", spacing)));
    for (int start = 1; start < spacing; ++start) {
      EXPECT_TRUE(MainAppTrial::WasSetAside(cutOff));
      EXPECT_TRUE(ComesUp());
    }
    EXPECT_TRUE(MainAppTrial::WasSetAside(cutOff));
    EXPECT_TRUE(ComesUp());
    EXPECT_FALSE(MainAppTrial::WasSetAside(cutOff));
    InstallLaterMainApp(true);
  }
  EXPECT_EQ(log.Count("set aside and the built-in one is used"), 3);
  EXPECT_TRUE(MainAppTrial::WasSetAside(failed));

  // Once it has come up, what was cut short before is forgotten.
  EXPECT_TRUE(ComesUp());
  StartAndKill();
  StartAndKill();
  EXPECT_TRUE(ComesUp());
  EXPECT_TRUE(log.Has("may be installed again in 1 starts"));
}

TEST_F(Launcher, AMainAppWithScriptsHasComeUpOnceASceneIsInAndItsUpdateCheckIsDone) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  const auto askAndThen = [](std::string_view then) {
    return fmt::format(
        "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
        "function() {} end)",
        then);
  };
  const std::string menu = "SceneResourcesManager.LoadSceneAsync('MainApp_Menu')";
  const std::pair<std::string, bool> cases[] = {
      {"error('no menu')", false},
      {askAndThen(""), false},
      {askAndThen("error('no menu')"), false},
      {askAndThen("Application.Quit(0)"), false},
      // A scene shown before the summary is asked for, or without it, is no sign.
      {menu, false},
      {menu + "; error('no update check')", false},
      // The summary made up by a script is not one that the summary's routine accepted.
      {menu + "; SummaryModel.HandleJson('{}')", false},
      {askAndThen(menu), true},
      {menu + "; " + askAndThen(""), true},
      // By whatever load.
      {askAndThen("SceneResourcesManager.LoadSceneAsync('MainApp_Menu', LoadSceneMode.Additive)"), true},
  };
  for (const auto& [body, comesUp] : cases) {
    SCOPED_TRACE(body);
    ScriptTheMainApp(body);
    InstallLaterMainApp(true);
    // Each start lasts longer than a main app may take to come up.
    for (int start = 0; start < 3; ++start) RunAStart(MainAppTrial::kSecondsToComeUp + 1);
    // One that quits itself is set aside at the next start; for the others the built-in one takes over.
    EXPECT_EQ(log.Count("failed to come up"), comesUp ? 0 : 1) << log.Text();
    EXPECT_EQ(log.Count("set aside"), comesUp ? 0 : 1);
    EXPECT_EQ(InstalledVersion(), comesUp ? "2" : "1");
    log.Clear();
  }
}

/// The launcher on a content server whose summary offers a later main app, whose download never ends.
class OfferedLauncher : public Launcher {
 protected:
  OfferedLauncher() {
    server.Serve("summary", fmt::format(R"({{"upurl": "{}", "mainapp": {{"version": 3}}}})", server.Url()));
    server.Serve("game/mainapp/3/AssetBundle/ResourcesManifest.cfg", "{}").Stall().Always();
  }
  ~OfferedLauncher() override { server.Release(); }

  void PrepareRun() override {
    Launcher::PrepareRun();
    Settings()->IsUsingServer = true;
    Servers().contentServer = Servers().developmentContentServer = server.address();
  }

  test::TestServer server;
};

TEST_F(OfferedLauncher, AMainAppComesUpOnlyOnceItHasBegunTheUpdateThatTheSummaryOffersAndNotCancelledIt) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  // Added, so that the runner of the first scene goes on.
  const std::string menu = "SceneResourcesManager.LoadSceneAsync('MainApp_Menu', LoadSceneMode.Additive)";
  const std::string update =
      menu +
      "; local _ = GameManager.Instance; "
      "GameDownloaderManager.Instance:StartDownload(SummaryModel.Instance.upurl, 'mainapp')";
  const std::string cancelLater =
      "; GameObject.Find('Tasks'):GetComponent(Coroutine_Runner):YieldAndCallback(WaitForSeconds(3), "
      "function() "
      "GameDownloaderManager.Instance:CancelDownload('mainapp') end)";
  const std::pair<std::string, bool> cases[] = {
      {menu, false},
      {update, true},
      {update + cancelLater, false},
  };
  for (const auto& [then, comesUp] : cases) {
    SCOPED_TRACE(then);
    ScriptTheMainApp(fmt::format(
        "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
        "function() {} end)",
        then));
    InstallLaterMainApp(true);
    Spawn<GameLaunch>();
    // The summary and the update run in real time, whose wait the engine's clock sits out.
    test::StepUntilReal(
        [&] {
          const auto manager = GameDownloaderManager::ExistingInstance();
          const auto downloader = manager ? manager->GetDownloader(Common::MAINAPP) : nullptr;
          return SummaryModel::isLoadFinish() && (then.find("StartDownload") == then.npos || downloader);
        },
        0);
    Advance(MainAppTrial::kSecondsToComeUp + 5);
    log.TakeErrors();
    Restart();
    EXPECT_EQ(log.Count("failed to come up"), comesUp ? 0 : 1) << log.Text();
    EXPECT_EQ(log.Count("has cancelled the update that the summary offers"), then.ends_with("end)") ? 1 : 0)
        << log.Text();
    EXPECT_EQ(InstalledVersion(), comesUp ? "2" : "1");
    log.Clear();
  }
}

TEST_F(OfferedLauncher, ASummaryThatNamesTheInstalledFilesUnderALaterVersionOffersNothingNewer) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  ScriptTheMainApp(
      "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
      "function() SceneResourcesManager.LoadSceneAsync('MainApp_Menu') end)");
  InstallLaterMainApp(true);
  const std::string installed = folder / "data/files/AssetBundle/mainapp/";
  server.Serve("summary", fmt::format(R"({{"upurl": "{}", "mainapp": {{"version": 3, "md5_AssetBundle": "{}",
                                         "md5_ResourcesManifest_cfg": "{}"}}}})",
                                      server.Url(), engine::io::Md5OfFile(installed + "AssetBundle"),
                                      engine::io::Md5OfFile(installed + "ResourcesManifest.cfg")));
  Spawn<GameLaunch>();
  test::StepUntilReal([] { return SummaryModel::isLoadFinish(); }, 0);
  Advance(MainAppTrial::kSecondsToComeUp + 5);
  log.TakeErrors();
  Restart();
  EXPECT_FALSE(log.Has("failed to come up")) << log.Text();
  EXPECT_EQ(InstalledVersion(), "2");
}

TEST_F(OfferedLauncher, AMainAppWhoseUpdateWaitsItsTurnBehindDownloadsOfGamesHasComeUp) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  // Games that take longer than a minute to come in, and each hold one of the downloader's workers.
  constexpr int kGames = GameDownloaderManager::MAX_WORKER;
  for (int game = 0; game < kGames; ++game)
    server.Serve(fmt::format("game/game{}/3/AssetBundle/ResourcesManifest.cfg", game), "{}").Stall().Always();
  const std::string cancelLater =
      "GameObject.Find('Tasks'):GetComponent(Coroutine_Runner):YieldAndCallback(WaitForSeconds(3), "
      "function() GameDownloaderManager.Instance:CancelDownload('mainapp') end)";
  for (const bool isCancelled : {false, true}) {
    SCOPED_TRACE(isCancelled);
    ScriptTheMainApp(fmt::format(
        "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
        "function() SceneResourcesManager.LoadSceneAsync('MainApp_Menu', LoadSceneMode.Additive) "
        "local _ = GameManager.Instance; local downloads = GameDownloaderManager.Instance "
        "for game = 0, {} do downloads:StartDownload(SummaryModel.Instance.upurl, 'game' .. game) end "
        "downloads:StartDownload(SummaryModel.Instance.upurl, 'mainapp') {} end)",
        kGames - 1, isCancelled ? cancelLater : ""));
    InstallLaterMainApp(true);
    Spawn<GameLaunch>();
    // The manager starts a download a second after the one before.
    test::StepUntilReal([&] { return server.Requests().size() >= 1 + kGames; });
    Advance(MainAppTrial::kSecondsToComeUp + 5);
    const auto update = GameDownloaderManager::Instance()->GetDownloader(Common::MAINAPP);
    ASSERT_FALSE(update && update->IsDownload()) << "It is to wait its turn";
    log.TakeErrors();
    Restart();
    server.ForgetRequests();
    EXPECT_EQ(log.Count("failed to come up"), isCancelled ? 1 : 0) << log.Text();
    EXPECT_EQ(InstalledVersion(), isCancelled ? "1" : "2");
    log.Clear();
  }
}

TEST_F(Launcher, AMainAppIsGivenAMinuteOnTheEnginesClockOverAllItsStartsThatDidNotComeUp) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  ScriptTheMainApp(
      "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
      "function() "
      "GameObject.Find('Tasks'):GetComponent(Coroutine_Runner):YieldAndCallback(WaitForSeconds(40), "
      "function() SceneResourcesManager.LoadSceneAsync('MainApp_Menu') end) end)");
  InstallLaterMainApp(true);
  // Slow, but in time, after a start cut short before: 10 and 40 seconds are less than a minute. A start that
  // comes up forgets what the ones before spent.
  RunAStart(10);
  RunAStart(MainAppTrial::kSecondsToComeUp + 1);
  RunAStart(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_FALSE(log.Has("failed to come up"));
  EXPECT_EQ(InstalledVersion(), "2");

  // Starts that a child closes add up, even across the starts for which they set it aside.
  RunAStart(25);
  RunAStart(25);
  RunAStart(1);
  EXPECT_TRUE(log.Has("was cut short in 2 starts before it came up (50 seconds in all)"));
  EXPECT_EQ(InstalledVersion(), "1");
  InstallLaterMainApp(true);  // As the built-in one fetches it again.
  RunAStart(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_TRUE(log.Has("failed to come up: it has not come up in 60 seconds, 50 of them in earlier starts"));
  EXPECT_EQ(InstalledVersion(), "1");
  log.Clear();

  ScriptTheMainApp("Time.timeScale = 0");
  InstallLaterMainApp(true);
  RunAStart(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_TRUE(
      log.Has("failed to come up: it has not come up in 60 seconds. It is set aside for good, and the "
              "built-in one, version 1, takes over"));
  EXPECT_EQ(InstalledVersion(), "1");
  EXPECT_EQ(engine::Time::timeScale(), 1) << "What it left would hold up the built-in one";
  log.Clear();
}

TEST_F(Launcher, TheMinuteStandsStillOnlyWhileBytesOfTheMainAppsOwnUpdateArriveAndNotForEver) {
  test::TestServer server;
  // Long enough in real time for the minutes that the engine's clock runs meanwhile.
  const std::string manifest(1 << 20, ' ');
  server.Serve("game/mainapp/1/AssetBundle/ResourcesManifest.cfg", manifest)
      .TrickleAfter(0, std::chrono::microseconds(50))
      .Always();
  server.Serve("game/mainapp/2/AssetBundle/ResourcesManifest.cfg", manifest).Stall();
  const auto fetchAndWait = [&](std::string_view method, int version) {
    ScriptTheMainApp(fmt::format(
        "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
        "function() SummaryModel.Instance.mainapp.version = {} "
        "local _ = GameManager.Instance; GameDownloaderManager.Instance:{}('{}', 'mainapp') end)",
        version, method, server.Url()));
    InstallLaterMainApp(true);
    Spawn<GameLaunch>();
    test::StepUntilReal([&] { return !server.Requests().empty(); });
  };
  // Frames of a second, each once more bytes have come.
  const auto advanceWhileBytesArrive = [&](int seconds) {
    const auto received = [] {
      const auto downloader = GameDownloaderManager::Instance()->GetDownloader(Common::MAINAPP);
      return downloader ? downloader->ReceivedBytes() : 0;
    };
    // Until the bytes begin, without the engine's clock.
    test::StepUntilReal([&] { return received() > 0; }, 0);
    for (int second = 0; second < seconds; ++second) {
      const int64_t before = received();
      test::BlockUntil([&] { return received() != before; });
      engine::Runtime::Current().Step(1.0);
    }
  };

  // Its own update, whose bytes keep arriving, for ten minutes; then its clock runs on.
  fetchAndWait("StartDownload", 1);
  advanceWhileBytesArrive(MainAppTrial::kLongestStandStill);
  EXPECT_FALSE(log.Has("failed to come up"));
  Advance(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_TRUE(log.Has("failed to come up: it has not come up in 60 seconds"));
  log.TakeErrors();
  Restart();
  server.ForgetRequests();
  log.Clear();

  // An update from a server that stalls, and a size check whose bytes arrive, do not hold it.
  fetchAndWait("StartDownload", 2);
  Advance(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_TRUE(log.Has("failed to come up"));
  server.Release();
  log.TakeErrors();
  Restart();
  server.ForgetRequests();
  log.Clear();
  fetchAndWait("StartCheckDownloadSize", 1);
  Advance(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_TRUE(log.Has("failed to come up"));
  log.TakeErrors();
}

TEST_F(Launcher, AnUpdateRelaunchedIntoOnceTheMainAppHasComeUpIsJudgedAtTheNextStart) {
  project.Write("Assets/MainApp/Scenes/MainApp_Menu.scene", R"({"children": [{"name": "Menu"}]})");
  ScriptTheMainApp(
      "GameObject('Tasks'):AddComponent(Coroutine_Runner):YieldAndCallback(SummaryModel.Load('app'), "
      "function() SceneResourcesManager.LoadSceneAsync('MainApp_Menu') end)");
  project.Pack(folder.path());
  Spawn<GameLaunch>();
  ASSERT_TRUE(StepUntil([] { return bool(GameObject::Find("Menu")); }));
  // An update fetched in the menu: the running scripts stay those of the main app that came up, and the
  // update's hand over only at the next start.
  InstallLaterMainApp(true);
  ASSERT_TRUE(AssetBundleManager::Instance()->Relaunch());
  Advance(MainAppTrial::kSecondsToComeUp + 1);
  EXPECT_FALSE(log.Has("failed to come up"));
  log.TakeErrors();
  Restart();
  RunAStart(MainAppTrial::kSecondsToComeUp + 1);
  RunAStart(1);
  EXPECT_FALSE(log.Has("set aside"));
  EXPECT_EQ(InstalledVersion(), "2");
}

}  // namespace
}  // namespace playpen
