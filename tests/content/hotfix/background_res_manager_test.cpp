#include "content/hotfix/background_res_manager.h"

#include "content/catalogue/summary_model.h"
#include "content/download/download_test.h"
#include "content/packs/bundle_managers.h"
#include "engine/core/calendar.h"
#include "engine/io/digest.h"
#include "engine/io/json.h"
#include "engine/io/zip.h"
#include "engine/net/network.h"
#include "foundation/zip_helper.h"
#include "shell/bridge/native_actions.h"
#include "support/nginx.h"

#include <filesystem>

namespace playpen {
namespace {

namespace io = engine::io;
using enum TaskState;
using Manager = BackgroundResManager;
using testing::ElementsAre;
using testing::IsEmpty;

class HotFixThreaded : public test::DownloadTest {
 protected:
  HotFixThreaded() {
    folder.Write("patch/mainapp/a_ab", "first");
    folder.Write("patch/mainapp/b_ab", lastFile);
    io::ZipFolder(folder / "patch", folder / "site/fix/fix");
    archive = io::ReadFile(folder / "site/fix/fix");
  }

  /// What the launcher does at every start. Under a new version of the app, the main app's pack comes first,
  /// and clears the caches as the settings ask.
  void Launch(const std::string& appVersion = "") {
    Restart();
    if (!appVersion.empty()) {
      phone().SetAnswer(QVUtils::ACTION_RETSTR_GET_THISAPP_VERSION_NAME, appVersion);
      AssetBundleManager::Instance();
    }
    Manager::SetLuaExecutor([this](const std::string& command) {
      if (command == failingCommand) throw std::runtime_error("the command " + command + " failed");
      commands.push_back(command);
    });
    test::StepUntilDone(Start(Manager::CheckTaskFinished()));
  }

  void Announce(const std::string& url, const std::string& command = "Fix()") {
    SummaryModel::HandleJson(R"json({"hotfixInfo": {"luaCmd": ")json" + command + R"json(", "url": ")json" +
                             url + "\"}}");
  }

  Ref<BackgroundDownloadTask> Task(int index = 0) { return Manager::Instance()->tasks().at(index); }

  void WorkUntilParked() {
    test::StepUntilReal([] { return !Manager::Instance()->HasTaskToRun(); }, 1);
  }

  /// Runs frames without letting the loop's wait pass.
  void WorkUntilLogged(const char* line, int count = 1) {
    test::StepUntilReal([&] { return log.Count(line) >= count; }, 0);
  }

  bool IsDeployed() { return io::TryReadFile(bundles + "mainapp/b_ab") == lastFile; }

  const std::string lastFile = test::SampleBytes(3000);
  const std::string bundles = options.dataFolder + "/files/AssetBundle/";
  std::string archive;
  std::vector<std::string> commands;
  std::string failingCommand;  ///< Which the executor of the next launch fails.
};

TEST_F(HotFixThreaded, IsFetchedFromNginxInOneRunAndAppliedOnceAtTheNextStart) {
  const test::Nginx nginx(folder / "site");
  engine::Network::trust().certificateFile = nginx.certificateFile();
  engine::Calendar::Set({2024, 3, 7, 9, 5, 1});
  io::WriteFile(bundles + "mainapp/a_ab", "old");
  Announce(nginx.Url("fix/fix"));
  WorkUntilLogged("ToBeUncompressed -> ToBeCopied");
  EXPECT_EQ(io::ReadFile(bundles + "mainapp/a_ab"), "old");
  EXPECT_EQ(engine::Json::Parse(io::ReadFile(Manager::TASK_INFO_FILE())).Dump(),
            fmt::format(R"json({{"tasks":[{{"url":"{}","md5":"{}","luaCmd":"Fix()","fileName":"fix",)json"
                        R"("downloadedTime":"20240307090501","deployedTime":"","_state":2}}]}})",
                        nginx.Url("fix/"), io::Md5(archive)));

  for (int start = 0; start < 2; ++start) {
    Launch();
    Announce(nginx.Url("fix/fix"));
    Announce(nginx.Url("fix/same-folder.zip"));
    EXPECT_FALSE(Manager::Instance()->HasTaskToRun());
  }
  EXPECT_EQ(io::ReadFile(bundles + "mainapp/a_ab"), "first");
  EXPECT_TRUE(IsDeployed());
  EXPECT_THAT(commands, ElementsAre("Fix()"));
  EXPECT_THAT(io::ListFilesBelow(Manager::BG_RES_ROOT()), ElementsAre("task_info.json"));
}

TEST_F(HotFixThreaded, AFailedStepWaitsForTheOneLoopsNextRound) {
  server.Serve("1/fix.zip", archive).FailWith(500);
  server.Serve("2/fix.zip", archive);
  Announce(server.Url("1/fix.zip"));
  Announce(server.Url("2/fix.zip"));
  WorkUntilLogged("ToBeUncompressed -> ToBeCopied");
  Manager::Run();
  Advance(4.9);
  EXPECT_EQ(log.Count("OpenFile"), 2);
  EXPECT_EQ(Task()->state(), ToBeDownloaded);
  WorkUntilParked();
  EXPECT_THAT(server.RequestedPaths(), ElementsAre("1/fix.zip", "2/fix.zip", "1/fix.zip"));
}

TEST_F(HotFixThreaded, ADamagedArchiveDeploysNothingAndIsFetchedAgainOnceInARun) {
  server.Serve("fix.zip", archive).FlipByte(archive.size() / 2).Always();
  Announce(server.Url("fix.zip"));
  WorkUntilParked();
  EXPECT_EQ(log.Count("Zip archive"), 1);
  EXPECT_EQ(server.Requests().size(), 2u);
  Launch();
  EXPECT_FALSE(io::FolderExists(bundles + "mainapp"));
  EXPECT_THAT(io::ListFilesBelow(Manager::TaskFolder(*Task()) + "unzipped"), IsEmpty());

  server.At("fix.zip").Mend();
  Manager::Run();
  WorkUntilParked();
  Launch();
  EXPECT_TRUE(IsDeployed());
  log.Count("Zip archive");
}

TEST_F(HotFixThreaded, AnArchiveThatUnpacksToTooMuchLeavesNothingAndAGoodOneLaterDeploys) {
  for (int64_t i = 0; i <= ZipHelper::MAX_ENTRIES; ++i) folder.Write(fmt::format("many/{}", i), "");
  io::ZipFolder(folder / "many", folder / "many.zip");
  std::filesystem::resize_file(folder.Write("large/zeros", ""), ZipHelper::MAX_UNPACKED_BYTES + 1);
  io::ZipFolder(folder / "large", folder / "large.zip");
  server.Serve("1/many.zip", io::ReadFile(folder / "many.zip"));
  server.Serve("2/large.zip", io::ReadFile(folder / "large.zip"));
  Announce(server.Url("1/many.zip"));
  Announce(server.Url("2/large.zip"));
  // Each is fetched once more, in case it was damaged on the way, but not unpacked again.
  WorkUntilParked();
  EXPECT_EQ(log.Count("holds 4097 entries, more than the 4096 allowed"), 1);
  EXPECT_EQ(log.Count("unpacks to more than the 268435456 bytes allowed"), 1);
  EXPECT_EQ(server.Requests().size(), 4u);
  Launch();
  std::vector<std::string> kept;
  for (const std::string name : {"many.zip", "large.zip"})
    kept.push_back(Manager::TaskFolder(*Task(kept.size())).substr(bundles.size()) + name);
  kept.push_back("background/task_info.json");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(io::ListFilesBelow(bundles), kept);

  server.Serve("1/many.zip", archive);
  server.Serve("2/large.zip", archive);
  Manager::Run();
  WorkUntilParked();
  Launch();
  EXPECT_TRUE(IsDeployed());
  EXPECT_EQ(Task(0)->state(), Finished);
  log.Count("allowed");
}

TEST_F(HotFixThreaded, AnArchiveThatReachesTheAppsOwnFilesIsRefusedAndAGoodOneLaterDeploys) {
  // Each beside a bundle that a fix may replace, which must not be deployed either.
  const std::vector<std::string> reaching = {"background/task_info.json", "Background/fix.zip",
                                             "Cache/mainapp.journal", "mainapp/a_ab.download"};
  for (size_t i = 0; i < reaching.size(); ++i) {
    const std::string bad = fmt::format("bad{}", i);
    folder.Write(bad + "/mainapp/b_ab", lastFile);
    folder.Write(bad + "/" + reaching[i], "not what the app wrote");
    io::ZipFolder(folder / bad, folder / (bad + ".zip"));
    server.Serve(fmt::format("{0}/fix{0}.zip", i), io::ReadFile(folder / (bad + ".zip")));
    Announce(server.Url(fmt::format("{0}/fix{0}.zip", i)));
  }
  WorkUntilParked();
  for (const std::string& entry : reaching) {
    // Refused at the first try; fetched once more, but the same archive is not unpacked again.
    EXPECT_EQ(log.Count(entry), 1) << entry;
  }
  EXPECT_EQ(log.Count("lies in the app's own folder"), 3);
  EXPECT_EQ(log.Count("ends as a partial download does"), 1);
  EXPECT_EQ(server.Requests().size(), 2 * reaching.size());
  Launch();
  EXPECT_FALSE(io::FolderExists(bundles + "mainapp"));
  EXPECT_FALSE(io::FolderExists(bundles + "Cache"));
  EXPECT_EQ(Manager::Instance()->tasks().size(), reaching.size());
  EXPECT_TRUE(engine::Json::TryParse(io::ReadFile(Manager::TASK_INFO_FILE())).has_value());

  for (size_t i = 0; i < reaching.size(); ++i) server.Serve(fmt::format("{0}/fix{0}.zip", i), archive);
  Manager::Run();
  WorkUntilParked();
  Launch();
  EXPECT_TRUE(IsDeployed());
  EXPECT_EQ(Task(0)->state(), Finished);
  log.Count("Zip archive");
}

TEST_F(HotFixThreaded, ARefusedArchiveIsUnpackedOnceARunHoweverOftenTheLoopComesRound) {
  folder.Write("bad/mainapp/b_ab", lastFile);
  folder.Write("bad/background/task_info.json", "not what the app wrote");
  io::ZipFolder(folder / "bad", folder / "bad.zip");
  server.Serve("1/fix.zip", io::ReadFile(folder / "bad.zip"));
  Announce(server.Url("1/fix.zip"));
  const auto refusals = [&] { return log.Count("background/task_info.json lies in the app's own folder"); };
  // A loop that unpacks it again and again is seen at its third try.
  test::StepUntilReal([&] { return !Manager::Instance()->HasTaskToRun() || refusals() >= 3; }, 1);
  Advance(60);
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(log.Count(fmt::format("The hot fix {} is not unpacked: Zip archive", server.Url("1/fix.zip"))),
            1);
  // Fetched once more, in case it was damaged on the way.
  EXPECT_EQ(server.Requests().size(), 2u);

  Launch();
  EXPECT_FALSE(io::FolderExists(bundles + "mainapp"));
  server.Serve("1/fix.zip", archive);
  Manager::Run();
  WorkUntilParked();
  Launch();
  EXPECT_TRUE(IsDeployed());
  EXPECT_EQ(refusals(), 2);
}

TEST_F(HotFixThreaded, FixesOfOneArchiveNameInTwoFoldersDeployEachWholeWithItsOwnCommand) {
  folder.Write("second/zoo/z_ab", "zoo");
  io::ZipFolder(folder / "second", folder / "second.zip");
  server.Serve("1/fix.zip", archive);
  server.Serve("2/fix.zip", io::ReadFile(folder / "second.zip"));
  Announce(server.Url("1/fix.zip"), "First()");
  Announce(server.Url("2/fix.zip"), "Second()");
  WorkUntilParked();
  EXPECT_EQ(Task(1)->state(), ToBeCopied);

  Restart();
  std::vector<std::string> seen;
  Manager::SetLuaExecutor([&](const std::string& command) {
    seen.push_back(fmt::format("{}: {} {}", command, IsDeployed(), io::FileExists(bundles + "zoo/z_ab")));
  });
  test::StepUntilDone(Start(Manager::CheckTaskFinished()));
  EXPECT_THAT(seen, ElementsAre("First(): true false", "Second(): true true"));
  EXPECT_EQ(Task(0)->state(), Finished);
  EXPECT_EQ(Task(1)->state(), Finished);
  EXPECT_THAT(io::ListFilesBelow(Manager::BG_RES_ROOT()), ElementsAre("task_info.json"));
}

TEST_F(HotFixThreaded, TheFilesThatAnEarlierVersionLeftAreTakenOverByTheirTasks) {
  // It kept the archives beside the list, under their own names, and unpacked every fix into one folder.
  const std::string root = Manager::BG_RES_ROOT();
  io::WriteFile(root + "task_info.json",
                fmt::format(R"json({{"tasks": [
    {{"url": "{0}", "luaCmd": "First()", "fileName": "fix.zip", "_state": 2}},
    {{"url": "{1}", "md5": "{2}", "luaCmd": "Second()", "fileName": "fix.zip", "_state": 1}},
    {{"url": "{3}", "luaCmd": "Third()", "fileName": "third.zip", "_state": 0}}]}})json",
                            server.Url("1/"), server.Url("2/"), io::Md5(archive), server.Url("3/")));
  io::WriteFile(root + "unzipped/zoo/z_ab", "first");
  io::WriteFile(root + "fix.zip", archive);
  io::WriteFile(root + "third.zip.download", "partial");
  folder.Write("third/dress/d_ab", "third");
  io::ZipFolder(folder / "third", folder / "third.zip");
  server.Serve("3/third.zip", io::ReadFile(folder / "third.zip"));

  Launch();
  EXPECT_THAT(commands, ElementsAre("First()"));
  EXPECT_EQ(io::ReadFile(bundles + "zoo/z_ab"), "first");
  Manager::Run();
  WorkUntilParked();
  EXPECT_THAT(server.RequestedPaths(), ElementsAre("3/third.zip"));
  EXPECT_EQ(server.LastRange(), "");

  Launch();
  EXPECT_THAT(commands, ElementsAre("First()", "Second()", "Third()"));
  EXPECT_TRUE(IsDeployed());
  EXPECT_EQ(io::ReadFile(bundles + "dress/d_ab"), "third");
  EXPECT_THAT(io::ListFilesBelow(root), ElementsAre("task_info.json"));
}

TEST_F(HotFixThreaded, AMoveThatBreaksOffIsFinishedAtTheNextStartBeforeTheCommandRuns) {
  server.Serve("fix.zip", archive);
  Announce(server.Url("fix.zip"));
  WorkUntilParked();
  io::WriteFile(bundles + "mainapp/b_ab/in-the-way", "");
  Launch();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("b_ab")));
  EXPECT_EQ(io::ReadFile(bundles + "mainapp/a_ab"), "first");
  EXPECT_THAT(commands, IsEmpty());

  io::RemoveFolder(bundles + "mainapp/b_ab");
  Launch();
  EXPECT_TRUE(IsDeployed());
  EXPECT_THAT(commands, ElementsAre("Fix()"));
}

TEST_F(HotFixThreaded, AStartCutOffBeforeItRecordsADeployedFixLeavesTheNewerFixInstalled) {
  // The server moves on to a second fix of the same files before the first is applied.
  folder.Write("newer/mainapp/a_ab", "newer");
  io::ZipFolder(folder / "newer", folder / "newer.zip");
  server.Serve("1/fix.zip", archive);
  server.Serve("2/fix.zip", io::ReadFile(folder / "newer.zip"));
  Announce(server.Url("1/fix.zip"), "First()");
  WorkUntilParked();
  Announce(server.Url("2/fix.zip"), "Second()");
  Manager::Run();
  WorkUntilParked();

  // A start that ends once the first fix's files are moved, before the list says so: the list cannot be
  // written, and the first command ends the start.
  Restart();
  const std::string parked = io::ReadFile(Manager::TASK_INFO_FILE());
  Manager::Instance();
  io::RemoveFile(Manager::TASK_INFO_FILE());
  io::CreateFolders(Manager::TASK_INFO_FILE());
  engine::Routine cutOff;
  Manager::SetLuaExecutor([&](const std::string&) { cutOff.Stop(); });
  cutOff = Start(Manager::CheckTaskFinished());
  test::StepUntilDone(cutOff);
  EXPECT_THAT(log.TakeErrors(),
              testing::AllOf(testing::Not(IsEmpty()), testing::Each(testing::HasSubstr("task_info.json"))));
  EXPECT_EQ(io::ReadFile(bundles + "mainapp/a_ab"), "first");
  io::RemoveFolder(Manager::TASK_INFO_FILE());
  io::WriteFile(Manager::TASK_INFO_FILE(), parked);

  for (int start = 0; start < 2; ++start) {
    Launch();
    Manager::Run();
    WorkUntilParked();
  }
  EXPECT_EQ(io::ReadFile(bundles + "mainapp/a_ab"), "newer");
  EXPECT_TRUE(IsDeployed());
  EXPECT_THAT(commands, ElementsAre("First()", "Second()"));
  EXPECT_THAT(io::ListFilesBelow(Manager::BG_RES_ROOT()), ElementsAre("task_info.json"));
}

TEST_F(HotFixThreaded, AFixOlderThanOneThatDeployedIsDroppedWhateverHeldItBack) {
  // Each row holds the older of two fixes back until the newer has deployed, or has begun to, and then lets
  // it go. Each row has a pack of its own, and both of its fixes write "a_ab" in it.
  struct Case {
    const char* name;
    std::function<void(const std::string& older, const std::string& pack)> holdBack;
    std::function<void(const std::string& older, const std::string& pack)> letGo;
    /// Parked or set aside before the start, which otherwise comes as soon as the newer is parked.
    bool isOlderSettled = false;
    bool isOlderDeployed = false;  ///< Before the newer, in the same start.
  };
  const auto failOnce = [&](const std::string& older, const std::string&) { server.At(older).FailWith(500); };
  const auto nothing = [](const std::string&, const std::string&) {};
  const std::vector<Case> cases = {
      {"its download fails", failOnce, nothing},
      {"its archive is set aside",
       [&](const std::string& older, const std::string& pack) {
         folder.Write("refused/" + pack + "/b_ab", "older");
         folder.Write("refused/background/task_info.json", "not what the app wrote");
         io::ZipFolder(folder / "refused", folder / "refused.zip");
         server.Serve(older, io::ReadFile(folder / "refused.zip"));
       },
       [&](const std::string& older, const std::string& pack) {
         EXPECT_EQ(log.Count("lies in the app's own folder"), 1);
         server.Serve(older, io::ReadFile(folder / (pack + "-older.zip")));
       },
       true},
      {"the newer's move breaks off",
       [&](const std::string& older, const std::string& pack) {
         failOnce(older, pack);
         io::WriteFile(bundles + pack + "/c_ab/in-the-way", "");
       },
       [&](const std::string&, const std::string& pack) {
         EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("c_ab")));
         io::RemoveFolder(bundles + pack + "/c_ab");
       }},
      {"its command fails", [&](const std::string&, const std::string&) { failingCommand = "First()"; },
       [&](const std::string&, const std::string&) {
         EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("First()")));
         failingCommand.clear();
       },
       true, true},
  };
  for (size_t row = 0; row < cases.size(); ++row) {
    const Case& test = cases[row];
    SCOPED_TRACE(test.name);
    const std::string pack = fmt::format("pack{}", row);
    const std::string older = fmt::format("{}/older/fix.zip", row);
    const std::string newer = fmt::format("{}/newer/fix.zip", row);
    for (const std::string version : {"older", "newer"}) {
      const std::string files = fmt::format("{}{}/{}/", version, row, pack);
      folder.Write(files + "a_ab", version);
      folder.Write(files + (version == "older" ? "b_ab" : "c_ab"), version);
      const std::string zip = pack + "-" + version + ".zip";
      io::ZipFolder(folder / fmt::format("{}{}", version, row), folder / zip);
      server.Serve(fmt::format("{}/{}/fix.zip", row, version), io::ReadFile(folder / zip));
    }
    commands.clear();
    test.holdBack(older, pack);
    const int parked = log.Count("ToBeUncompressed -> ToBeCopied");
    Announce(server.Url(older), "First()");
    Announce(server.Url(newer), "Second()");
    if (test.isOlderSettled) {
      WorkUntilParked();
    } else {
      WorkUntilLogged("ToBeUncompressed -> ToBeCopied", parked + 1);
    }
    Launch();
    test.letGo(older, pack);
    EXPECT_EQ(io::TryReadFile(bundles + pack + "/a_ab"), "newer");
    for (int start = 0; start < 2; ++start) {
      Manager::Run();
      WorkUntilParked();
      Launch();
    }

    EXPECT_EQ(io::TryReadFile(bundles + pack + "/a_ab"), "newer");
    EXPECT_EQ(io::TryReadFile(bundles + pack + "/c_ab"), "newer");
    // Dropped whole: none of its files is laid where the newer wrote none.
    EXPECT_EQ(io::FileExists(bundles + pack + "/b_ab"), test.isOlderDeployed);
    EXPECT_THAT(commands, ElementsAre("Second()"));
    EXPECT_EQ(Task(2 * row)->state(), Finished);
    EXPECT_THAT(io::ListFilesBelow(Manager::BG_RES_ROOT()), ElementsAre("task_info.json"));
    Announce(server.Url(older), "First()");
    EXPECT_FALSE(Manager::Instance()->HasTaskToRun());
  }
}

TEST_F(HotFixThreaded, LostFilesAreFetchedAgainAndACommandWaitsForItsExecutor) {
  server.Serve("fix.zip", archive);
  Announce(server.Url("fix.zip"));
  WorkUntilParked();
  io::RemoveFolder(Manager::TaskFolder(*Task()) + "unzipped");
  Launch();
  EXPECT_EQ(Task()->state(), ToBeUncompressed);
  Manager::Run();
  WorkUntilParked();
  EXPECT_TRUE(log.Has("Zip archive"));

  Restart();
  test::StepUntilDone(Start(Manager::CheckTaskFinished()));
  EXPECT_TRUE(IsDeployed());
  EXPECT_EQ(Task()->state(), ToBeExecuted);
  Launch();
  Manager::Run();
  EXPECT_EQ(Task()->state(), Finished);
  EXPECT_THAT(commands, ElementsAre("Fix()"));
}

TEST_F(HotFixThreaded, OutlastsTheClearingOfTheCachesAtEachUpdateOfTheApp) {
  AddResource("SettingAsset.asset", R"({"type": "SettingAsset", "IsClearCache": true})");
  server.Serve("fix.zip", archive);
  Announce(server.Url("fix.zip"));
  WorkUntilParked();
  const std::string cached = folder.Write("data/files/AssetBundle/zoo/zoo/a_ab", "");

  Launch("2.0");
  EXPECT_FALSE(io::FileExists(cached));
  EXPECT_TRUE(IsDeployed());
  EXPECT_THAT(commands, ElementsAre("Fix()"));

  Launch("3.0");
  Announce(server.Url("fix.zip"));
  EXPECT_FALSE(Manager::Instance()->HasTaskToRun());
  EXPECT_THAT(commands, ElementsAre("Fix()"));
  EXPECT_EQ(server.Requests("fix.zip").size(), 1u);
  EXPECT_THAT(log.TakeErrors(), testing::Each(testing::HasSubstr("mainapp")));
}

TEST_F(HotFixThreaded, UnusableNamesMakeNoTask) {
  io::WriteFile(Manager::TASK_INFO_FILE(),
                R"({"tasks": [null, {"fileName": "../a"}, {"fileName": "a", "_state": 9}]})");
  for (const char* name : {"a/", "b/..", "c/task_info.json", "d/..\\x"})
    Manager::AddTask(server.Url(name), "");
  Manager::AddTask("", "");
  EXPECT_THAT(Manager::Instance()->tasks(), IsEmpty());
}

}  // namespace
}  // namespace playpen
