/*
 * Runs single pack updates against a local server and checks that they end with the published
 * bytes, whatever goes wrong on the way. A typical test publishes a version, updates, publishes
 * the next, spoils an answer or interrupts the run, and finishes with ExpectUpdateToConverge,
 * which lets one more update put everything right. The runs of a test share the installed folder,
 * the cache and the built-in pack, so what one leaves behind is the starting point of the next,
 * and the order of publishing, spoiling and updating matters. Other tests edit the served
 * manifests to check which ones are refused.
 */
#include "content/catalogue/summary_model.h"
#include "content/download/compress.h"
#include "content/download/pack_update_test.h"
#include "content/packs/bundle_managers.h"
#include "engine/core/text.h"
#include "engine/io/json.h"
#include "engine/io/lzma.h"
#include "engine/net/network.h"
#include "luahost/game_manager.h"
#include "support/nginx.h"

namespace playpen {
namespace {

namespace io = engine::io;
using enum emErrorCode;
using State = GameDownloader::emState;
using Reply = test::TestServer::Reply;
using testing::ElementsAre;
using testing::IsEmpty;

class PackUpdateThreaded : public test::PackUpdateTest {
 protected:
  Ref<GameDownloader> NewDownloader() {
    const auto downloader = Spawn<GameDownloader>();
    downloader->OnError = [this](auto, emErrorCode code, auto&) { errors.push_back(code); };
    // The requests are forgotten here so that Requests and Fetched tell of the new run alone.
    server.ForgetRequests();
    return downloader;
  }

  emErrorCode Finish(const Ref<GameDownloader>& downloader) {
    test::StepUntilReal([&] { return downloader->IsDone(); });
    if (downloader->IsFailed()) log.Count(ToString(downloader->ErrorCode()));
    return downloader->ErrorCode();
  }

  emErrorCode Update(const std::string& pack = "Zoo") {
    const auto downloader = NewDownloader();
    downloader->StartDownload({url}, pack);
    return Finish(downloader);
  }

  // Measures without installing. The total is in bytes as the server would send them, so a
  // compressed bundle counts with its compressed size.
  int64_t SizeOfUpdate() {
    const auto downloader = NewDownloader();
    downloader->StartCheckDownloadSize({url}, "Zoo");
    EXPECT_EQ(Finish(downloader), None);
    return downloader->TotalSize;
  }

  // Success alone is not enough: the installed folder must hold exactly the published files, with
  // no leftover, and the cache must be empty.
  void ExpectUpdateToConverge() {
    EXPECT_EQ(Update(), None);
    EXPECT_EQ(Digest(Installed()), published());
    EXPECT_THAT(io::ListFilesBelow(Common::CACHE_PATH()), IsEmpty());
  }

  // Returns while the transfer hangs after 100 bytes. The caller goes on with Release, a cancel or
  // a restart, since the update cannot finish by itself.
  Ref<GameDownloader> UpdateUntilStalledIn(const std::string& file) {
    const auto downloader = NewDownloader();
    server.At(OnServer(file)).StallAfter(100);
    downloader->StartDownload({url}, "Zoo");
    test::StepUntilReal([&] { return !server.Requests(OnServer(file)).empty(); });
    return downloader;
  }

  void LaunchGame() {
    const auto manager = AssetBundleSubGameManager::Instance();
    manager->Launch("Zoo", false);
    test::StepUntilReal([&] { return manager->IsReady; });
  }

  /// The letters of the bundles that the last run asked for.
  std::string Fetched() const {
    std::string letters;
    for (const std::string& path : server.RequestedPaths()) {
      // Paths without "/zoo/", such as the manifests', are skipped, and a letter equal to the last
      // one is dropped, so requests for zoo/f_ab, zoo/f_ab and zoo/c_ab give "fc". Bundles must
      // therefore differ in their first letter.
      if (path.find("/zoo/") != path.npos && !letters.ends_with(io::FileName(path)[0]))
        letters += io::FileName(path)[0];
    }
    return letters;
  }

  void EditServed(const std::string& file, const std::string& from, const std::string& to) {
    // Reads the published file and not the one being served, so a second edit replaces the first
    // instead of adding to it.
    server.Serve(OnServer(file),
                 text::Replace(io::ReadFile(release() + "/server/" + OnServer(file)), from, to));
  }

  /// Serves the latest version once more as the pack of another game, as a packer that reserved no name would
  /// have made it, and answers the folder that holds it.
  std::string PublishAs(const std::string& game) {
    const std::string from = release() + "/server/" + OnServer("");
    const std::string to = folder / fmt::format("renamed/game/{}/{}/AssetBundle/", game, version);
    // Bundle names are in lower case while the game's folder keeps its own: for "Mainappzoo",
    // "zoo/a_ab" becomes "mainappzoo/a_ab". The bytes stay the same, so the hashes can be taken
    // over.
    const auto renamed = [&](std::string_view text) {
      return text::Replace(text, "zoo/", text::ToLower(game) + "/");
    };
    const auto main = Common::LoadMainManifestByPath(from + Common::MAIN_MANIFEST_FILE_NAME);
    std::vector<engine::AssetBundleManifest::Entry> entries;
    for (const std::string& bundle : main->GetAllAssetBundles()) {
      entries.push_back({renamed(bundle), main->GetAssetBundleHash(bundle)});
      io::CopyFile(from + bundle, to + renamed(bundle));
    }
    io::WriteFile(to + Common::MAIN_MANIFEST_FILE_NAME, engine::AssetBundleManifest::EncodeAsBundle(entries));
    io::WriteFile(to + Common::RESOURCES_MANIFEST_FILE_NAME,
                  renamed(io::ReadFile(from + Common::RESOURCES_MANIFEST_FILE_NAME)));
    server.ServeFolder(folder / "renamed");
    return to;
  }

  /// Serves the latest version once more with its bundle "zoo/a_ab" named `name`: in both manifests, or only
  /// in the engine's. A name that is also a configuration file's is answered with that file, as a server that
  /// keeps them in one folder would, and its record vouches for those bytes.
  void ServeWithBundleNamed(const std::string& name, bool inBothManifests = true) {
    const std::string from = release() + "/server/" + OnServer("");
    const std::string to = folder / ("renamed/" + OnServer(""));
    io::RemoveFolder(folder / "renamed");
    const auto main = Common::LoadMainManifestByPath(from + Common::MAIN_MANIFEST_FILE_NAME);
    std::vector<engine::AssetBundleManifest::Entry> entries;
    for (const std::string& bundle : main->GetAllAssetBundles()) {
      io::CopyFile(from + bundle, to + bundle);
      entries.push_back({bundle, main->GetAssetBundleHash(bundle)});
      if (bundle != "zoo/a_ab") continue;
      // A folder of the site cannot have a file's name too.
      if (!name.starts_with(Common::MAIN_MANIFEST_FILE_NAME + std::string("/")))
        io::CopyFile(from + bundle, to + name);
      // In both manifests the new name replaces "zoo/a_ab". In the engine's alone it is added, and
      // both names share one hash.
      if (inBothManifests) entries.pop_back();
      entries.push_back({name, main->GetAssetBundleHash(bundle)});
    }
    // Encoded before the records are written, because the record of a bundle with this file's name
    // needs its size.
    const std::string mainBytes = engine::AssetBundleManifest::EncodeAsBundle(entries);

    engine::Json resources = engine::Json::Parse(io::ReadFile(from + Common::RESOURCES_MANIFEST_FILE_NAME));
    constexpr int kPlaceholder = 99999;
    constexpr int kOwnLength = 10000;  // As many digits as the placeholder, and longer than the text.
    for (auto& [key, record] : resources.Find("AssetBundles")->members()) {
      if (key != "zoo/a_ab" || !inBothManifests) continue;
      key = name;
      record.Set("AssetBundleName", name);
      if (name == Common::MAIN_MANIFEST_FILE_NAME)
        record.Set("Size", static_cast<std::int64_t>(mainBytes.size())).Set("Crc", 0);
      if (name == Common::RESOURCES_MANIFEST_FILE_NAME) record.Set("Size", kPlaceholder).Set("Crc", 0);
    }
    std::string resourcesText = resources.Dump();
    // Here the file must state its own length. The dump says 99999, that becomes 10000 with as
    // many digits, and spaces, which JSON allows at the end, fill the text up to exactly 10000
    // bytes.
    if (name == Common::RESOURCES_MANIFEST_FILE_NAME) {
      resourcesText = text::Replace(resourcesText, std::to_string(kPlaceholder), std::to_string(kOwnLength));
      resourcesText.resize(kOwnLength, ' ');
    }
    // Written after the bundles, so that a manifest takes the place of a bundle copied under its
    // name.
    io::WriteFile(to + Common::RESOURCES_MANIFEST_FILE_NAME, resourcesText);
    io::WriteFile(to + Common::MAIN_MANIFEST_FILE_NAME, mainBytes);
    server.ServeFolder(folder / "renamed");
  }

  std::string url = server.Url();
  std::vector<emErrorCode> errors;
};

TEST_F(PackUpdateThreaded, InstallsMeasuresAndUpdatesFromNginx) {
  const test::Nginx nginx(folder / "site");
  url = nginx.Url();
  Publish({{"a", 1}, {"b", 2}, {"c", 3}}, true);
  io::CopyFolder(release() + "/server", folder / "site");
  EXPECT_EQ(Update(), DownloadMainConfigFileFailed) << "The certificate is not trusted yet";
  engine::Network::trust().certificateFile = nginx.certificateFile();
  ExpectUpdateToConverge();
  EXPECT_EQ(SizeOfUpdate(), 0);

  Publish({{"a", 1}, {"b", 4}, {"d", 5}}, true);
  io::CopyFolder(release() + "/server", folder / "site");
  const auto sizeOf = [&](const char* file) { return *io::FileSize(folder / "site/" + OnServer(file)); };
  const auto before = Digest(Installed());
  // "b" has changed and "d" is new; "a" is unchanged and "c" is gone, so neither adds to the size.
  EXPECT_EQ(SizeOfUpdate(), sizeOf("zoo/b_ab.7z") + sizeOf("zoo/d_ab.7z"));
  EXPECT_EQ(Digest(Installed()), before);
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, ReportsItsStatesInOrderWithProgressThatOnlyRises) {
  Publish({{"a", 1}, {"b", 2}});
  const auto downloader = NewDownloader();
  std::vector<State> states;
  std::vector<float> progress;
  downloader->OnUpdate = [&](Ref<GameDownloader> source) {
    if (states.empty() || states.back() != source->CurrentState()) states.push_back(source->CurrentState());
    progress.push_back(source->CurrentProgress());
    // A subscriber that throws must not stop the update: the error is logged and the later states
    // still follow.
    if (source->CurrentState() == State::CopyCacheFile) throw std::runtime_error("a subscriber's own fault");
  };
  EXPECT_TRUE(downloader->StartDownload({url}, "Zoo"));
  EXPECT_FALSE(downloader->StartCheckDownloadSize({url}, "Zoo"));
  server.At(OnServer("zoo/b_ab")).Stall();
  test::StepUntilReal([&] { return !server.Requests(OnServer("zoo/b_ab")).empty(); });
  server.Release();
  EXPECT_EQ(Finish(downloader), None);
  EXPECT_THAT(states, ElementsAre(State::VerifyURL, State::DownloadManifeset, State::DownloadAssetBundle,
                                  State::CopyCacheFile, State::Dispose, State::Completed));
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  // The game's entry has a small bundle of its own.
  EXPECT_THAT(progress, testing::IsSupersetOf({testing::FloatEq(0), testing::FloatNear(0.4f, 0.01f),
                                               testing::FloatNear(0.8f, 0.01f), testing::FloatEq(1)}));
  EXPECT_TRUE(log.Has("a subscriber's own fault"));
}

TEST_F(PackUpdateThreaded, FetchesWhatIsNewChangedOrNowhereToBeFound) {
  Publish({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
  io::CopyFolder(release() + "/app", options.appFolder);
  ExpectUpdateToConverge();
  ExpectUpdateToConverge();
  EXPECT_EQ(Fetched(), "");
  EXPECT_TRUE(log.Has("local files are right"));

  // "b" can still be installed from the app, "c" cannot, and the app's "d" is out of date.
  for (const char* file : {"zoo/b_ab", "zoo/c_ab", "zoo/d_ab"}) io::RemoveFile(Installed(file));
  io::RemoveFile(Common::GetInitialFileFullName("zoo/c_ab", "Zoo"));
  Publish({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 6}, {"e", 7}, {"f", 8}});
  EXPECT_EQ(Update(), None);
  // "a" is unchanged and "b" comes from the app. "f" is new and goes first; "c" is in neither
  // place, and "d" and "e" have changed.
  EXPECT_EQ(Fetched(), "fcde");
}

TEST_F(PackUpdateThreaded, FetchesAgainTheInstalledBundlesWhoseBytesAreNotTheManifestsAndNoOther) {
  Publish({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
  ExpectUpdateToConverge();
  const auto whole = Digest(Installed());
  io::WriteFile(Installed("zoo/a_ab"), "this is no bundle\n");
  std::string flipped = io::ReadFile(Installed("zoo/b_ab"));
  flipped[flipped.size() / 2] ^= 1;  // Of the right length, so that only its digest tells.
  io::WriteFile(Installed("zoo/b_ab"), flipped);
  io::WriteFile(Installed("zoo/c_ab"), "");

  // The three damaged bundles are of equal size, so three times the size of "a" is expected; the
  // whole "d" adds nothing.
  EXPECT_EQ(SizeOfUpdate(), 3 * *io::FileSize(release() + "/server/" + OnServer("zoo/a_ab")));
  ExpectUpdateToConverge();
  EXPECT_EQ(Fetched(), "abc");
  EXPECT_EQ(Digest(Installed()), whole);
  ExpectUpdateToConverge();
  EXPECT_EQ(Fetched(), "");
  EXPECT_TRUE(log.Has("local files are right"));
}

TEST_F(PackUpdateThreaded, NoFaultOfTheServerInstallsAWrongByteAndTheNextRunFetchesOnlyTheRest) {
  // Ways to get a bundle wrong: cut off, altered, announced too short or too long, replaced by a
  // valid archive of other contents, refused, or hung up on. The last one leaves a damaged part
  // that the next run resumes.
  const test::TestServer::Fault faults[] = {
      [](Reply& reply) { reply.dropAfter = 5000; },
      [](Reply& reply) { reply.body[5000] ^= 1; },
      [](Reply& reply) { reply.headers.Set("Content-Length", "5000"); },
      [](Reply& reply) { reply.headers.Set("Content-Length", "900000"); },
      [](Reply& reply) { reply.body = io::LzmaCompress(std::string(100'000, 'x')); },
      [](Reply& reply) { reply = {500}; },
      [](Reply& reply) { reply.hangsUp = true; },
      [](Reply& reply) {
        reply.body[100] ^= 1;  // Unnoticed until the resumed file is whole.
        reply.dropAfter = 5000;
      },
  };
  int seed = 0;
  for (const bool compress : {false, true}) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(fmt::format("fault {}, compressed: {}", &fault - faults, compress));
      // Rising numbers give the bundles new contents at each round, so nothing can be left over
      // from the one before; "dropped" is missing from the second version.
      Publish({{"a", ++seed}, {"b", ++seed}, {"c", ++seed}, {"dropped", 1}});
      ExpectUpdateToConverge();
      auto expected = Digest(Installed());

      Publish({{"a", ++seed}, {"b", ++seed}, {"c", ++seed}}, compress);
      server.At(OnServer(compress ? "zoo/b_ab.7z" : "zoo/b_ab")).Spoil(fault);
      EXPECT_EQ(Update(), DownloadAssetBundleFailed);
      // The resumed file keeps the damaged byte and fails once more when it is whole, so this
      // fault costs one run more than the others.
      if (&fault == std::end(faults) - 1) {
        EXPECT_EQ(Update(), DownloadAssetBundleFailed);
      }
      // After the failure the folder mixes versions: "a" and "c" are new, "b" is still the old one
      // and "dropped" has not been removed. A superset is asked for because a partial file may lie
      // beside them.
      for (const char* fetched : {"zoo/a_ab", "zoo/c_ab"}) expected[fetched] = published()[fetched];
      EXPECT_THAT(Digest(Installed()), testing::IsSupersetOf(expected));

      ExpectUpdateToConverge();
      EXPECT_EQ(Fetched(), "b");
    }
  }
}

TEST_F(PackUpdateThreaded, ABodyPastTheManifestsSizeIsBrokenOffAndNothingOfItKept) {
  // The first two give no length, so the excess can be noticed only from the bytes that arrive.
  // The second and third are 1,048,576 bytes too long.
  const test::TestServer::Fault faults[] = {
      [](Reply& reply) {
        reply.isEndless = true;
        reply.headers.Set("Content-Length", "");
      },
      [](Reply& reply) {
        reply.body += std::string(1 << 20, 'x');
        reply.headers.Set("Content-Length", "");
      },
      [](Reply& reply) { reply.body += std::string(1 << 20, 'x'); },
  };
  int seed = 0;
  for (const bool compress : {false, true}) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(fmt::format("fault {}, compressed: {}", &fault - faults, compress));
      Publish({{"a", ++seed}, {"b", ++seed}}, compress);
      const std::string bundle = compress ? "zoo/b_ab.7z" : "zoo/b_ab";
      server.At(OnServer(bundle)).Spoil(fault);
      EXPECT_EQ(Update(), DownloadAssetBundleFailed);
      EXPECT_TRUE(log.Has("<----UnmatchedLength"));
      // A part left here would be resumed with the excess in it.
      EXPECT_FALSE(io::FileExists(Installed(bundle + ".download")));
      ExpectUpdateToConverge();
    }
  }
}

TEST_F(PackUpdateThreaded, ConfigurationFilesHaveALimitToo) {
  Publish({{"a", 1}});
  for (const char* file : {Common::RESOURCES_MANIFEST_FILE_NAME, Common::MAIN_MANIFEST_FILE_NAME}) {
    server.At(OnServer(file)).Endless();
    EXPECT_EQ(Update(), DownloadMainConfigFileFailed) << file;
    EXPECT_THAT(io::ListFilesBelow(Common::CACHE_PATH()),
                testing::Not(testing::Contains(testing::EndsWith(".download"))));
  }
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, AStalledBundleTimesOutAndIsResumed) {
  Publish({{"a", 1}, {"b", 2}});
  const auto downloader = UpdateUntilStalledIn("zoo/a_ab");
  WebRequestDownload::SetTimeOut(0.2);
  // The first bundle is released before more time passes, so it is the stall of "b" that meets the
  // limit of 0.2 seconds.
  server.At(OnServer("zoo/b_ab")).StallAfter(100);
  server.Release();
  EXPECT_EQ(Finish(downloader), DownloadAssetBundleFailed);
  EXPECT_TRUE(log.Has("<----TimeOut"));
  Restart();
  server.At(OnServer("zoo/b_ab")).Mend();
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, UndoesWhatAnInterruptedUpdateDidWhenTheServerGoesBack) {
  const Contents original = {{"a", 1}, {"z", 2}};
  Publish(original);
  ExpectUpdateToConverge();
  Publish({{"a", 3}, {"n", 4}, {"z", 5}});
  UpdateUntilStalledIn("zoo/z_ab");
  Restart();

  Publish(original, true);
  // The interrupted run has already changed the pack, so going back to the old version is an
  // update as well: "a" must be fetched again and "n" must go.
  EXPECT_GT(SizeOfUpdate(), 0);
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, FetchesAgainWhatTheBuiltInPackReplacedAfterAFailedUpdate) {
  Publish({{"a", 1}, {"b", 2}});
  io::CopyFolder(release() + "/app", options.appFolder);
  Publish({{"a", 3}, {"b", 4}});
  server.At(OnServer("zoo/b_ab")).FailWith(500);
  EXPECT_EQ(Update(), DownloadAssetBundleFailed);
  // The launch puts the app's older "a" over the one just fetched, so the next run must not rely
  // on having fetched it.
  LaunchGame();
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, OutlastsTheInitialCopyOfAGameThatIsStartedMeanwhile) {
  Publish({{"a", 1}, {"b", 2}});
  io::CopyFolder(release() + "/app", options.appFolder);
  Publish({{"a", 3}, {"b", 4}});
  const auto downloader = UpdateUntilStalledIn("zoo/b_ab");
  LaunchGame();
  server.Release();
  // The running update itself has to make up for the copy; no second run is there to help.
  EXPECT_EQ(Finish(downloader), None);
  EXPECT_EQ(Digest(Installed()), published());
}

TEST_F(PackUpdateThreaded, ALaunchKeepsTheBundlesThatCompletedABuiltInPack) {
  Publish({{"a", 1}, {"b", 2}});
  io::CopyFolder(release() + "/app", options.appFolder);
  io::RemoveFile(Common::GetInitialFileFullName("zoo/b_ab", "Zoo"));
  LaunchGame();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("b_ab")));
  ExpectUpdateToConverge();
  // The app's pack still lacks "b", and the second launch must not take the fetched one away.
  LaunchGame();
  EXPECT_EQ(Digest(Installed()), published());
}

TEST_F(PackUpdateThreaded, CancelAndAbortStopEveryKindOfTransfer) {
  int seed = 0;
  for (const char* file : {"ResourcesManifest.cfg", "zoo/a_ab"}) {
    for (const State how : {State::Cancel, State::Abort}) {
      Publish({{"a", ++seed}});
      const auto before = Digest(Installed());
      const auto downloader = UpdateUntilStalledIn(file);
      int ends = 0;
      downloader->OnDone = [&](auto) { ++ends; };
      how == State::Cancel ? downloader->CancelDownload() : downloader->AbortDownload();
      EXPECT_TRUE(downloader->IsDone());
      // The server goes on after the cancel, so that a late answer has the chance to arrive, and
      // the wait below lasts until the transfer has logged its own end.
      server.Release();
      test::StepUntilReal([&] {
        return log.Has(file + std::string("\n==>ERROR_CODE:") + (how == State::Cancel ? "Cancel" : "Abort"));
      });
      EXPECT_EQ(downloader->CurrentState(), how);
      EXPECT_EQ(ends, 1);
      EXPECT_THAT(Digest(Installed()), testing::IsSupersetOf(before));
      ExpectUpdateToConverge();
    }
  }
}

TEST_F(PackUpdateThreaded, ASubscriberMayCancelAtAnyNotification) {
  // Round n cancels at the nth notification, and the loop ends after a round that hears fewer than
  // n. If a whole run gives 7, rounds 1 to 7 cancel and round 8 hears 7 and runs to its end.
  for (int notifications = 1, heard = 1; heard >= notifications - 1; ++notifications) {
    Publish({{"a", notifications}});
    const auto downloader = NewDownloader();
    int ends = 0;
    heard = 0;
    downloader->OnDone = [&](auto) { ++ends; };
    downloader->OnUpdate = [&](Ref<GameDownloader> source) {
      if (++heard == notifications) source->CancelDownload();
    };
    downloader->StartDownload({url}, "Zoo");
    test::StepUntilReal([&] { return ends > 0; });
    // Gives a second OnDone time to show up.
    Step(3);
    EXPECT_EQ(ends, 1) << notifications;
    EXPECT_TRUE(downloader->IsDone()) << notifications;
    EXPECT_LE(heard, notifications + 1);
    DestroyImmediate(downloader);
  }
  ExpectUpdateToConverge();
}

TEST_F(PackUpdateThreaded, ConfigurationFilesMustMatchTheSummarysEntryThatLocatedThePack) {
  Publish({{"a", 1}});
  EXPECT_EQ(Update(), None);
  EXPECT_EQ(log.Count("is not checked"), 2) << "Nothing promised a digest";

  ASSERT_TRUE(SummaryModel::HandleJson(io::ReadFile(release() + "/server/summary")));
  GameManager::Instance();  // Its rule locates every pack.
  for (const char* file : Common::MAIN_CONFIG_NAME_ARRAY) {
    server.At(OnServer(file)).FlipByte(30);
    EXPECT_EQ(Update(), DownloadMainConfigFileFailed);
  }

  // No game has this name, so the rule takes the main app's entry, and so must the check.
  const auto& mainApp = SummaryModel::Instance()->mainapp;
  // The main app's files are served under the unlisted name, so the failure comes from the digest
  // and not from a missing file.
  server.ServeFolder(release() + "/server/game/mainapp/", "game/Unlisted/");
  mainApp->md5_ResourcesManifest_cfg = std::string(32, '0');
  EXPECT_EQ(Update("Unlisted"), DownloadMainConfigFileFailed);
  EXPECT_FALSE(io::FolderExists(Common::GetFileFullName("", "Unlisted")));

  auto& md5 = SummaryModel::Instance()->gameconfig["Zoo"]->md5_AssetBundle;
  md5 = text::ToLower(md5);
  ExpectUpdateToConverge();
  EXPECT_EQ(log.Count("is not checked"), 2) << "Only while nothing promised a digest";
}

TEST_F(PackUpdateThreaded, EachStepFailsWithItsOwnCode) {
  Publish({{"a", 1}});
  EXPECT_EQ(Update(""), InvalidPackageName);
  EXPECT_EQ(Update(".."), InvalidPackageName);
  // Their folders are the main app's and the hot fixes'.
  EXPECT_EQ(Update("MainApp"), InvalidPackageName);
  EXPECT_EQ(Update("background"), InvalidPackageName);
  EXPECT_EQ(Update("Unknown"), DownloadMainConfigFileFailed);

  server.At(OnServer("AssetBundle")).FailWith(200, "no bundle");
  EXPECT_EQ(Update(), LoadNewMainManifestFailed);

  // A folder now stands where the manifest file has to go, so the copy out of the cache fails.
  folder.Write("data/files/AssetBundle/zoo/AssetBundle/in-the-way", "");
  EXPECT_EQ(Update(), DownloadMainConfigFileFailed) << "The copy fails";
  io::RemoveFolder(Installed());

  EditServed("ResourcesManifest.cfg", "zoo/a_ab", "zoo/renamed_ab");
  EXPECT_EQ(Update(), DownloadAssetBundleFailed) << "One manifest lacks a bundle of the other";
  EditServed("ResourcesManifest.cfg", "zoo/a_ab", "../a_ab");
  EXPECT_EQ(Update(), LoadNewResourcesManiFestFailed);
  EXPECT_TRUE(log.Has("../a_ab"));

  const auto withoutUrl = NewDownloader();
  withoutUrl->StartDownload({}, "Zoo");
  EXPECT_EQ(Finish(withoutUrl), InvalidURL);
  EXPECT_EQ(errors.size(), 10u);

  // Without a rule for addresses the run fails without telling OnError, so the count stays at ten.
  Common::GetAssetBundleDownloadURLBySubGameFunc() = nullptr;
  EXPECT_EQ(Update(), PreprocessError);
  EXPECT_EQ(errors.size(), 10u);
}

TEST_F(PackUpdateThreaded, AGameLeavesTheMainAppsBundlesAlone) {
  Publish({{"a", 1}});
  ExpectUpdateToConverge();
  EditServed("ResourcesManifest.cfg", R"("AssetBundles": {)",
             R"("AssetBundles": {"mainapp/x_ab": {"AssetBundleName": "mainapp/x_ab", "Size": 7},)");
  // The foreign bundle's 7 bytes are counted in the size, yet the update fetches just the two
  // configuration files and succeeds without it.
  EXPECT_EQ(SizeOfUpdate(), 7);
  EXPECT_EQ(Update(), None);
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(PackUpdateThreaded, AGameWhoseNameHoldsTheMainAppsFetchesItsOwnBundles) {
  Publish({{"a", 1}, {"b", 2}});
  // This name begins with the main app's, so a comparison of the beginning alone would take the
  // game's bundles for borrowed ones and skip them.
  const std::string served = PublishAs("Mainappzoo");
  EXPECT_EQ(Update("Mainappzoo"), None);
  EXPECT_EQ(Digest(Common::GetFileFullName("", "Mainappzoo")), Digest(served));
}

TEST_F(PackUpdateThreaded, AManifestWhoseBundleWouldTakeThePlaceOfThePacksOwnFilesIsRefused) {
  Publish({{"a", 1}, {"b", 2}});
  ExpectUpdateToConverge();
  const auto installed = Digest(Installed());
  Publish({{"a", 3}, {"b", 2}});

  // Names that would hit a configuration file, also where case is ignored, need a folder where the
  // main manifest is a file, end like a partial or compressed download, or write one path in
  // several ways.
  const char* names[] = {Common::RESOURCES_MANIFEST_FILE_NAME,
                         Common::MAIN_MANIFEST_FILE_NAME,
                         "ResourcesPackage.cfg",
                         "resourcesmanifest.cfg",
                         "DownloadCache.cfg",
                         "AssetBundle/a_ab",
                         "zoo/b_ab.download",
                         "zoo/a_ab.7z",
                         "zoo/.a_ab",
                         "zoo//a_ab",
                         "zoo/./a_ab",
                         "zoo\\a_ab"};
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    ServeWithBundleNamed(name);
    EXPECT_EQ(Update(), LoadNewResourcesManiFestFailed);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "the bundle \"" + name + "\""));
    EXPECT_EQ(Digest(Installed()), installed);
  }
  // Named in the engine's manifest alone, the bundle is caught at the other check, hence the other
  // code.
  ServeWithBundleNamed(Common::RESOURCES_MANIFEST_FILE_NAME, false);
  EXPECT_EQ(Update(), LoadNewMainManifestFailed);
  EXPECT_EQ(Digest(Installed()), installed);

  server.ServeFolder(release() + "/server");
  ExpectUpdateToConverge();
}

TEST(BorrowedBundles, AreThoseOfTheMainAppsPackInAnyOtherPack) {
  // A bundle is borrowed when its first folder is exactly "mainapp" and the pack is not the main
  // app, whose name counts in either case.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Zoo", "mainapp/x_ab", true},
      {"mainappzoo", "mainapp/x_ab", true},
      {"Mainappzoo", "mainappzoo/a_ab", false},
      {"Zoo", "zoo/mainapp_ab", false},
      {"mainapp", "mainapp/x_ab", false},
      {"MainApp", "mainapp/x_ab", false},
  };
  for (const auto& [pack, bundle, isBorrowed] : cases) {
    EXPECT_EQ(IsBorrowedBundle(pack, bundle), isBorrowed) << pack << " " << bundle;
  }
}

TEST_F(PackUpdateThreaded, OnlyAFinalEndingMarksACompressedFile) {
  // The ending ".7z" occurs in the folder and inside the file's name, but not at the end.
  const std::string path = folder.Write("a.7z/b.7z.c", "contents");
  EXPECT_FALSE(Compress::IsCompressFile(path));
  EXPECT_TRUE(Compress::CompressFile(path));
  io::RemoveFile(path);
  // Compressing a missing file fails and must leave the archive made before intact, as the next
  // line relies on it.
  EXPECT_FALSE(Compress::CompressFile(path));
  EXPECT_TRUE(Compress::DecompressFile(path + ".7z"));
  EXPECT_EQ(io::ReadFile(path), "contents");
}

}  // namespace
}  // namespace playpen
