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
    Manager::SetLuaExecutor([this](const std::string& command) { commands.push_back(command); });
    test::StepUntilDone(Start(Manager::CheckTaskFinished()));
  }

  void Announce(const std::string& url) {
    SummaryModel::HandleJson(R"json({"hotfixInfo": {"luaCmd": "Fix()", "url": ")json" + url + "\"}}");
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
  test::StepUntilReal([&] { return log.Count("Zip archive") >= 4; }, 1);
  EXPECT_EQ(server.Requests().size(), 2u);
  Launch();
  EXPECT_FALSE(io::FolderExists(bundles + "mainapp"));
  EXPECT_THAT(io::ListFilesBelow(Manager::BG_RES_ROOT() + "unzipped"), IsEmpty());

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
  // Each is fetched once more, in case it was damaged on the way.
  test::StepUntilReal([&] { return log.Count("allowed") >= 4 || !Manager::Instance()->HasTaskToRun(); }, 1);
  EXPECT_EQ(log.Count("holds 4097 entries, more than the 4096 allowed"), 2);
  EXPECT_EQ(log.Count("unpacks to more than the 268435456 bytes allowed"), 2);
  EXPECT_EQ(server.Requests().size(), 4u);
  Launch();
  EXPECT_THAT(io::ListFilesBelow(bundles),
              ElementsAre("background/large.zip", "background/many.zip", "background/task_info.json"));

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
  test::StepUntilReal([&] { return log.Count("Zip archive") >= 2 * static_cast<int>(reaching.size()); }, 1);
  for (const std::string& entry : reaching) {
    // Refused at the first try and at the one fetch again.
    EXPECT_EQ(log.Count(entry), 2) << entry;
  }
  EXPECT_EQ(log.Count("lies in the app's own folder"), 6);
  EXPECT_EQ(log.Count("ends as a partial download does"), 2);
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

TEST_F(HotFixThreaded, LostFilesAreFetchedAgainAndACommandWaitsForItsExecutor) {
  server.Serve("fix.zip", archive);
  Announce(server.Url("fix.zip"));
  WorkUntilParked();
  io::RemoveFolder(Manager::BG_RES_ROOT() + "unzipped");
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
