/*
 * Checks the managers that stand above single downloads: the queue of pack updates, the downloader
 * that repairs the main app's bundles, and the one for extended resources. Queue tests request
 * packs whose manifest stalls, so that nothing finishes by itself, and then advance the time to
 * see which downloaders were started or removed. The manager works on its queue as time passes, so
 * a request alone starts nothing.
 */
#include "content/download/extend_res_manager.h"
#include "content/download/game_downloader_manager.h"
#include "content/download/pack_update_test.h"
#include "content/download/package_downloader.h"
#include "content/packs/bundle_managers.h"
#include "support/lua.h"

namespace playpen {
namespace {

namespace io = engine::io;
using State = GameDownloader::emState;
using testing::ElementsAre;

class DownloadManagersThreaded : public test::PackUpdateTest {
 protected:
  Ref<GameDownloaderManager> manager() { return GameDownloaderManager::Instance(); }

  /// Asks for a pack whose server never answers.
  void RequestStalled(const std::string& pack, bool sizeOnly = false) {
    server.At("game/" + pack + "/0/AssetBundle/ResourcesManifest.cfg").Stall().Always();
    sizeOnly ? manager()->StartCheckDownloadSize({server.Url()}, pack)
             : manager()->StartDownload({server.Url()}, pack);
  }

  bool IsRunning(const std::string& pack) {
    const auto downloader = manager()->GetDownloader(pack);
    // The state None is ruled out too, so a downloader that exists but has not started does not
    // count as running.
    return downloader && !downloader->IsDone() && downloader->CurrentState() != State::None;
  }
};

TEST_F(DownloadManagersThreaded, AScriptMeasuresUpdatesAndRetriesFromItsHandler) {
  Publish({{"a", 1}});
  server.At(OnServer("zoo/a_ab")).FailWith(500);
  test::Lua lua;
  lua.Set("url", server.Url());
  // OnDone runs three times: after the measuring, which starts the update; after the update that
  // the 500 made fail, which starts it again; and after the one that succeeds, which sets
  // "installed" and ends the chain.
  lua.Run(R"(
    local manager, State = GameDownloaderManager.Instance, GameDownloader.emState
    manager.OnError:Add(function(downloader, code) failure = code == emErrorCode.DownloadAssetBundleFailed end)
    manager.OnDone:Add(function(downloader)
      if not downloader.IsDownload then size = downloader.TotalSize end
      installed = downloader.IsDownload and downloader.CurrentState == State.Completed
      if not installed then manager:StartDownload({url}, downloader.GamePackName) end
    end)
    manager:StartCheckDownloadSize(url, "Zoo")
    installed = false)");
  test::StepUntilReal([&] { return lua.Eval<bool>("installed"); }, 0.1);
  EXPECT_EQ(Digest(Installed()), published());
  EXPECT_EQ(lua.Eval<int64_t>("size"),
            *io::FileSize(Installed("zoo/a_ab")) + *io::FileSize(Installed("zoo/luascripts_ab")));
  EXPECT_TRUE(lua.Eval<bool>("failure"));
  log.Count("DownloadAssetBundleFailed");
}

TEST_F(DownloadManagersThreaded, RunsFiveUpdatesAtOnceAndTheNextWhenOneIsRemoved) {
  for (const char* pack : {"1", "2", "3", "4", "5", "6", "7"}) RequestStalled(pack);
  // Nothing has started after 0.9 seconds; after 3.1 in all, five have, which is the limit.
  Advance(0.9);
  EXPECT_EQ(manager()->DownloadingCount(), 0);
  Advance(2.2);
  EXPECT_EQ(manager()->DownloadingCount(), 5);
  EXPECT_FALSE(IsRunning("6"));

  manager()->GetDownloader("2")->CancelDownload();
  manager()->GetDownloader("3")->CancelDownload();
  // Two places fall free together, but the queue moves one pack per second, so "6" starts now and
  // "7" a second later.
  Advance(1);
  EXPECT_FALSE(manager()->GetDownloader("2"));
  EXPECT_TRUE(IsRunning("6") && !IsRunning("7"));
  Advance(1);
  EXPECT_TRUE(IsRunning("7"));
}

TEST_F(DownloadManagersThreaded, ACancelledRequestIsDroppedAndItsDownloaderRemoved) {
  RequestStalled("cancelled");
  RequestStalled("measured", true);
  RequestStalled("running");
  manager()->CancelDownload("cancelled");
  manager()->CancelDownload("never asked for");
  Advance(2.1);
  EXPECT_FALSE(manager()->GetDownloader("cancelled") || manager()->GetDownloader("never asked for"));
  EXPECT_TRUE(IsRunning("measured"));
  // "measured" is running too, but asking for a size does not count as a download.
  EXPECT_EQ(manager()->DownloadingCount(), 1);

  std::vector<State> ends;
  const auto listening =
      manager()->OnDone.Add([&](Ref<GameDownloader> source) { ends.push_back(source->CurrentState()); });
  manager()->AbortDownload("running");
  // No time is stepped since the abort, so both ends were told before the call returned.
  EXPECT_THAT(ends, ElementsAre(State::Cancel, State::Abort));
  // The handler holds a reference to the local "ends", and the manager outlives this test's body.
  manager()->OnDone.Remove(listening);
}

TEST_F(DownloadManagersThreaded, ThePackageDownloaderRestoresMissingAndDamagedBundlesOfTheMainApp) {
  test::Project()
      .Write("Assets/MainApp/a/a.txt", "a")
      .Write("Assets/MainApp/b/b.txt", "b")
      .Write("Assets/MainApp/c/c.txt", "c")
      .Pack(folder.path());
  server.ServeFolder(folder / "server/game/mainapp/1");
  Restart();
  const auto downloader = Spawn<PackageDownloader>();
  test::StepUntilReal([&] { return downloader->StartDownload({server.address()}, {}); });
  test::StepUntilReal([&] { return downloader->IsDone; });
  EXPECT_TRUE(log.Has("InvalidPackageName"));

  const std::string pack = Common::GetFileFullName("", "mainapp");
  const auto whole = Digest(pack);
  io::RemoveFile(pack + "mainapp/b_ab");
  io::WriteFile(pack + "mainapp/c_ab", "this is no bundle");
  EXPECT_TRUE(downloader->StartDownload({server.address()}, {"mainapp"}));
  test::StepUntilReal([&] { return downloader->IsDone; });
  EXPECT_EQ(downloader->CurrentState, PackageDownloader::emState::Completed);
  // The list holds no other request, so the untouched "a_ab" was left alone.
  EXPECT_THAT(server.RequestedPaths(),
              ElementsAre("AssetBundle/mainapp/b_ab.7z", "AssetBundle/mainapp/c_ab.7z"));
  EXPECT_EQ(Digest(pack), whole);
}

TEST_F(DownloadManagersThreaded, ExtendedResourcesStayInTheDataFolder) {
  server.Serve("x", "bytes");
  const auto resources = ExtendResManager::Instance();
  // Only the first path stays inside the data folder; the one that climbs out and the absolute one
  // must leave no file anywhere below the run's folder.
  for (const std::string& path : {std::string("x/x"), std::string("../x"), folder / "x"}) {
    const auto info = resources->ExtendResInfoDic["id"] = New<ExtendResInfo>();
    info->url = server.Url();
    info->localPath = path;
    test::StepUntilDone(Start(resources->DownloadOne("id")));
  }
  EXPECT_THAT(io::ListFilesBelow(folder.path()), ElementsAre("data/files/x/x"));
  EXPECT_EQ(log.Count("has no path inside"), 2);
}

}  // namespace
}  // namespace playpen
