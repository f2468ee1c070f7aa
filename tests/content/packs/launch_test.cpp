/*
 * Exercises the installing of built-in packs at launch: what is copied, what later starts keep,
 * and how damage, cut-off updates and unusable packs are handled. A test ships or alters a pack,
 * starts the app anew, and compares the installed files, the stored preferences and the text of a
 * loaded asset. Files and preferences outlive a restart while the managers do not, so the sequence
 * of starts within a test matters.
 */
#include "content/catalogue/local_game_state_info.h"
#include "content/hotfix/background_res_manager.h"
#include "engine/io/digest.h"
#include "engine/io/preferences.h"
#include "pack_test.h"
#include "shell/bridge/native_actions.h"
#include "support/real_time.h"

namespace playpen {
namespace {

namespace io = engine::io;

class Launch : public PackTest {
 protected:
  /// Starts the app anew, and answers whether its launch copied.
  bool StartCopies(const std::string& appVersion = "1.0") {
    // The version must be answered before mainApp() is first called, since that call starts the
    // launch. The log is cleared in between, so the search below sees this launch only.
    Restart();
    phone().SetAnswer(QVUtils::ACTION_RETSTR_GET_THISAPP_VERSION_NAME, appVersion);
    log.Clear();
    Await(mainApp());
    return log.Has("mainapp  Start => CopyAllInitialFiles");
  }

  // Packs straight over the built-in files. The doubled braces are fmt's escapes: version 9 is
  // written as {"version": 9}.
  void ShipVersion(int version, std::string_view hello) {
    project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", version))
        .Write(kHello, hello)
        .Pack(folder.path());
  }

  static int FinishedFlag() {
    // The default of -1 tells a flag that was never written from the 0 that marks an unfinished
    // copy.
    return engine::Preferences::GetInt("mainapp_CopyAllInitialFiles_IsFinished", -1);
  }
  static std::string Hello() { return TextOf(mainApp()->LoadAsset<Object>(kHello)); }
};

TEST_F(Launch, TheFirstStartInstallsEveryBundleAndTheSecondNothing) {
  EXPECT_TRUE(StartCopies());
  EXPECT_EQ(io::ListFilesBelow(Installed("mainapp")), io::ListFilesBelow(BuiltIn("mainapp")));
  EXPECT_EQ(FinishedFlag(), 1);
  EXPECT_EQ(engine::Preferences::GetString("Copied_Version_mainapp"), "1.0");

  // A newer app alone is no reason to copy; the pack in it is still the same version.
  EXPECT_FALSE(StartCopies("2.0"));
  EXPECT_EQ(Hello(), "hello");
}

TEST_F(Launch, ANewerBuiltInPackIsUsedInTheSameRunAndAnOlderOneNever) {
  // This asset is in the first pack only. After the update the two file lists must be equal, so
  // whatever the old pack alone had must be removed and not just overwritten.
  project.Write("Assets/MainApp/Old/A.txt", "old").Pack(folder.path());
  StartCopies();
  project.Remove("Assets/MainApp/Old/A.txt").Write("Assets/MainApp/New/A.txt", "new");
  ShipVersion(9, "nine");

  EXPECT_TRUE(StartCopies());
  EXPECT_EQ(io::ListFilesBelow(Installed("mainapp")), io::ListFilesBelow(BuiltIn("mainapp")));
  EXPECT_EQ(mainApp()->Version, 9u);
  EXPECT_EQ(TextOf(mainApp()->LoadAsset<Object>("Assets/MainApp/New/A.txt")), "new");

  // Version 7 is below the installed 9, so nothing is copied and the text stays "nine".
  ShipVersion(7, "seven");
  EXPECT_FALSE(StartCopies());
  EXPECT_EQ(Hello(), "nine");
}

TEST_F(Launch, AnUpdateThatIsCutOffInAnyFrameIsCompletedByTheNextStart) {
  StartCopies();
  bool finished = false;
  // Each pass ships a higher version, because only a newer pack is copied, and cuts its launch off
  // one frame later than the pass before: version 2 after 0 frames, version 3 after 1, and so on.
  // The loop ends once a launch gets ready within its frames.
  for (int version = 2, frames = 0; !finished; ++version, ++frames) {
    ShipVersion(version, std::to_string(version));
    Restart();
    mainApp();
    Step(frames);
    finished = mainApp()->IsReady;

    // The result is ignored on purpose: in the last pass the update was already complete, and this
    // start has nothing left to copy.
    StartCopies();
    EXPECT_EQ(io::ListFilesBelow(Installed("mainapp")), io::ListFilesBelow(BuiltIn("mainapp")));
    EXPECT_EQ(Hello(), std::to_string(version));
    EXPECT_EQ(FinishedFlag(), 1);
  }
}

TEST_F(Launch, AFailedCopyIsMadeAgainAtTheNextStart) {
  io::RemoveFile(BuiltIn("mainapp/mainapp/base_ab"));
  StartCopies();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("base_ab")));
  // The flag stays 0 although the other files arrived and can be used, and this is what makes the
  // next start copy again.
  EXPECT_EQ(FinishedFlag(), 0);
  EXPECT_EQ(Hello(), "hello");

  // The pack's version is not raised, so the copy that follows is due to the unfinished flag
  // alone.
  project.Pack(folder.path());
  EXPECT_TRUE(StartCopies());
  EXPECT_EQ(FinishedFlag(), 1);
}

// The check of the main app that follows finds it damaged, and installs it whole.
TEST_F(Launch, AConfigurationFileThatCannotBeReplacedHasTheMainAppInstalledAgainWhole) {
  // Makes a folder that is not empty where the file AssetBundle belongs, so the copy cannot put
  // the file there.
  folder.Write("data/files/AssetBundle/mainapp/AssetBundle/in-the-way", "");
  StartCopies();
  EXPECT_FALSE(log.TakeErrors().empty());
  EXPECT_TRUE(
      log.Has("The installed main app, version 1, is damaged: AssetBundle is missing or cannot be read"));
  EXPECT_EQ(FinishedFlag(), 1);
  EXPECT_EQ(Hello(), "hello");
  EXPECT_FALSE(StartCopies());
}

using LaunchThreaded = Launch;

TEST_F(LaunchThreaded, ALargeFileIsCopiedWholeOrItsFailureReported) {
  const std::string bytes(5'000'000, 'x');
  int failures = 0;
  // The target "blocked" is a folder with a file in it, so this copy must fail while "large"
  // succeeds.
  folder.Write("data/files/AssetBundle/zoo/blocked/in-the-way", "");
  for (const std::string name : {"large", "blocked"}) {
    io::WriteFile(BuiltIn("zoo/" + name), bytes);
    test::StepUntilDone(Start(Common::StartCopyInitialFile(name, "Zoo", [&] { ++failures; })));
  }
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both strings of five million
  // characters on a mismatch.
  EXPECT_TRUE(io::ReadFile(Installed("zoo/large")) == bytes);
  EXPECT_EQ(failures, 1);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("blocked")));
}

TEST_F(Launch, AnUnreadableInstalledManifestIsReplaced) {
  StartCopies();
  // Not valid JSON, so no installed version can be read from it, and the pack is copied although
  // the built-in one is no newer.
  io::WriteFile(Installed("mainapp/ResourcesManifest.cfg"), "{");
  EXPECT_TRUE(StartCopies());
  EXPECT_EQ(log.TakeErrors().size(), 1u);
  EXPECT_EQ(Hello(), "hello");
}

// A hot fix lays its files over the installed ones, and leaves the manifests as they were.
TEST_F(Launch, ABundleOfTheMainAppThatAHotFixReplacedIsKeptAtTheNextStarts) {
  StartCopies();
  // Packed into a folder of its own, so the built-in pack keeps the old text.
  project.Write(kHello, "mended").Pack(folder / "fix");
  const std::string url = "https://fixes.test/fix/1/";
  io::WriteFile(BackgroundResManager::TASK_INFO_FILE(),
                fmt::format(R"({{"tasks": [{{"url": "{}", "md5": "0", "luaCmd": "", "fileName": "fix.zip",
                            "downloadedTime": "20240307090501", "deployedTime": "", "_state": 2}}]}})",
                            url));
  const std::string fixed =
      io::ReadFile(folder / "fix/app/StreamingAssets/AssetBundle/mainapp/mainapp/text_ab");
  // Laid where an unpacked download would be, in a folder named by the MD5 of the task's URL, so
  // no download is needed. Only the bundle is taken, so the installed manifests still describe the
  // old one.
  io::WriteFile(BackgroundResManager::BG_RES_ROOT() + io::Md5(url) + "/unzipped/mainapp/mainapp/text_ab",
                fixed);
  test::StepUntilDone(Start(BackgroundResManager::CheckTaskFinished()));
  ASSERT_EQ(io::ReadFile(Installed("mainapp/mainapp/text_ab")), fixed);

  // The second start shows that the first did not store anything that makes the fix look like
  // damage later.
  for (int start = 0; start < 2; ++start) {
    StartCopies();
    EXPECT_FALSE(log.Has("damaged")) << log.Text();
    EXPECT_EQ(Hello(), "mended");
  }
  // Damage to the fixed bundle is found all the same.
  std::string damaged = fixed;
  // Inverting all bits of the middle byte is certain to change it, whatever its value.
  damaged[damaged.size() / 2] = static_cast<char>(~damaged[damaged.size() / 2]);
  io::WriteFile(Installed("mainapp/mainapp/text_ab"), damaged);
  StartCopies();
  EXPECT_TRUE(log.Has("is damaged: mainapp/text_ab")) << log.Text();
  // The repair takes the built-in bundle, so the text falls back to the one from before the fix.
  EXPECT_EQ(Hello(), "hello");
}

TEST_F(Launch, ABundleBesideTheManifestsDoesNotTakeThemWithIt) {
  // This bundle lies directly in the pack's folder, next to the manifests, so clearing out that
  // folder has to tell bundles from configuration files.
  io::CopyFile(BuiltIn("mainapp/mainapp/text_ab"), BuiltIn("mainapp/mainapp_ab"));
  io::WriteFile(BuiltIn("mainapp/ResourcesManifest.cfg"), R"({"AssetBundles": {"mainapp_ab":
      {"AssetBundleName": "mainapp_ab", "Assets": ["assets/mainapp/text/hello.txt"]}}})");
  io::WriteFile(Installed("mainapp/ResourcesPackage.cfg"), "{}");
  // No manifest lists this bundle, so it must disappear while the .cfg files beside it stay.
  io::WriteFile(Installed("mainapp/stale_ab"), "");
  StartCopies();

  EXPECT_THAT(
      io::ListFilesBelow(Installed("mainapp")),
      testing::ElementsAre("AssetBundle", "ResourcesManifest.cfg", "ResourcesPackage.cfg", "mainapp_ab"));
  EXPECT_EQ(Hello(), "hello");
}

TEST_F(Launch, ASingleGameAppCopiesAfterEveryUpdateOfTheApp) {
  // With this setting a new app version is enough to copy, though the pack's version has not
  // changed.
  AddResource("SettingAsset.asset", R"({"type": "SettingAsset", "isSingleGameApp": true})");
  EXPECT_TRUE(StartCopies("1.0"));
  EXPECT_FALSE(StartCopies("1.0"));
  EXPECT_TRUE(StartCopies("1.1"));
}

TEST_F(Launch, CachesAreClearedOnceForEachVersionOfTheApp) {
  LaunchGame();
  LocalGameStateInfo::Instance()->mLocalGameStateInfo["Zoo"] = New<GameStateInfo>();
  // As a folder below data/cache, this name would lead to data/files. Clearing must pass it over,
  // which shows in localgamestateinfo.json still being there afterwards.
  LocalGameStateInfo::Instance()->mLocalGameStateInfo["../files"] = New<GameStateInfo>();
  LocalGameStateInfo::Instance()->Save();
  const std::string icon = folder.Write("data/cache/Zoo/icon/a.png", "");
  AddResource("SettingAsset.asset", R"({"type": "SettingAsset", "IsClearCache": true})");

  EXPECT_TRUE(StartCopies("2.0"));
  EXPECT_FALSE(io::FolderExists(Installed("zoo")) || io::FileExists(icon));
  EXPECT_TRUE(io::FileExists(folder / "data/files/localgamestateinfo.json"));
  // The version is the same as at the last start, so nothing is cleared and nothing has to be
  // copied again.
  EXPECT_FALSE(StartCopies("2.0"));
}

TEST_F(Launch, BundlesThatWereSkippedAreCopiedWhenFirstOpened) {
  Settings()->IsRealtimeHotFix = true;
  Await(mainApp());
  // The setting is on only while the main app launches. For the game, the second argument of
  // Launch asks for the skipping instead.
  Settings()->IsRealtimeHotFix = false;
  game()->Launch("Zoo", true);
  Await(game());
  EXPECT_EQ(io::ListFilesBelow(Installed("")).size(), 4u);
  EXPECT_FALSE(engine::Preferences::HasKey("Copied_Version_zoo"));

  EXPECT_TRUE(game()->LoadAsset<GameObject>(kLion));
  // Opening the lion brings in its own bundle and the main app's bundle that it depends on. The
  // text bundle was not asked for and stays uncopied.
  EXPECT_TRUE(game()->IsExist("zoo/cats_ab") && game()->IsExist("mainapp/base_ab"));
  EXPECT_FALSE(game()->IsExist("zoo/text_ab"));
}

TEST_F(Launch, SkippingTheBundlesOfANewerPackLeavesNoneOfTheOldOnes) {
  LaunchGame();
  project.Write("Assets/Game/Zoo/pack.json", R"({"version": 2})").Write(kRoar, "ROAR").Pack(folder.path());
  // The old bundles are installed at this point. If they were left there, the load would find the
  // old text instead of copying the new bundle.
  game()->Launch("Zoo", true);
  Await(game());
  EXPECT_EQ(TextOf(game()->LoadAsset<Object>(kRoar)), "ROAR");
}

TEST_F(Launch, APackThatWasOnlyDownloadedIsUsedAsItIs) {
  // Moving leaves no built-in pack to copy from, so the launch has to accept the installed files
  // alone.
  io::Move(BuiltIn("zoo"), Installed("zoo"));
  LaunchGame();
  EXPECT_EQ(TextOf(game()->LoadAsset<Object>(kRoar)), "roar");
}

TEST_F(Launch, APackThatIsMissingOrLeadsOutsideFailsAndTouchesNothing) {
  const std::string bystander = folder.Write("data/files/keep/a.txt", "");
  // Resolved from the folder of the game's pack, this name climbs three levels and ends at
  // data/files/keep/a, beside the bystander.
  io::WriteFile(BuiltIn("zoo/ResourcesManifest.cfg"),
                R"({"AssetBundles": {"a": {"AssetBundleName": "zoo/../../../keep/a"}}})");
  // "../keep" leads to the bystander's folder by the game's name. Zoo has a usable main manifest,
  // so it gets one stage further and fails at the resources manifest.
  const std::pair<const char*, emErrorCode> cases[] = {{"Nowhere", emErrorCode::LoadMainManifestFailed},
                                                       {"../keep", emErrorCode::LoadMainManifestFailed},
                                                       {"", emErrorCode::LoadMainManifestFailed},
                                                       {"Zoo", emErrorCode::LoadResourcesManiFestFailed}};
  for (const auto& [name, code] : cases) {
    LaunchGame(name);
    EXPECT_EQ(game()->ErrorCode, code) << name;
    EXPECT_TRUE(log.Has("[AssetBundleError] - " + ToString(code)));
    EXPECT_THAT(log.TakeErrors().back(), testing::EndsWith("  assetbundle manager Launch Fail!"));
    EXPECT_FALSE(game()->LoadAsset<Object>(kRoar));
  }
  EXPECT_EQ(io::ListFiles(io::ParentFolder(bystander)).size(), 1u);
}

TEST_F(Launch, AGameNamedForTheMainAppsOrTheHotFixesFolderFailsAndTouchesNothing) {
  Await(mainApp());
  folder.Write("data/files/AssetBundle/background/task_info.json", "[]");
  // Maps each installed file to its MD5, so a changed file is noticed as well as one that was
  // added or removed.
  const auto files = [&] {
    std::map<std::string, std::string> digests;
    for (const std::string& name : io::ListFilesBelow(Installed(""))) {
      digests[name] = io::Md5OfFile(Installed(name));
    }
    return digests;
  };
  const auto before = files();
  // Both spellings of the main app's name show that case does not get round the reservation.
  for (const char* name : {"MainApp", "mainapp", "background"}) {
    game()->Launch(name, false);
    Await(game());
    EXPECT_EQ(game()->ErrorCode, emErrorCode::LoadMainManifestFailed) << name;
    EXPECT_TRUE(log.Has(std::string(name) + ": this name is reserved"));
    EXPECT_THAT(log.TakeErrors().back(), testing::EndsWith("  assetbundle manager Launch Fail!"));
    EXPECT_FALSE(game()->LoadAsset<Object>(kHello));
  }
  EXPECT_EQ(files(), before);
}

TEST_F(Launch, RelaunchingTheMainAppWaitsItsTurnAndThenServesWhatWasInstalledMeanwhile) {
  // The first launch is still running, so the request is turned down instead of starting a second
  // one beside it.
  EXPECT_FALSE(mainApp()->Relaunch());
  Await(mainApp());
  EXPECT_EQ(Hello(), "hello");

  project.Write(kHello, "updated").Pack(folder / "update");
  // Replaces the installed files under a running manager; the new text is served only after the
  // relaunch has read them.
  io::CopyFolder(folder / "update/app/StreamingAssets/AssetBundle/mainapp", Installed("mainapp"));
  EXPECT_TRUE(mainApp()->Relaunch());
  Await(mainApp());
  EXPECT_EQ(Hello(), "updated");
}

TEST_F(Launch, RelaunchingAGameIsSkippedOnlyForTheStoredNameAndKeepsLoadedAssets) {
  EXPECT_TRUE(game()->Relaunch("Base", true));
  // Accepted although the launch of Base has not finished, and Zoo is the game that ends up ready.
  EXPECT_TRUE(game()->Relaunch("Zoo", true));
  Await(game());
  EXPECT_TRUE(game()->IsExist("zoo/text_ab")) << "a launch of a manager that is not ready skips nothing";
  const Ref<Object> roar = game()->LoadAsset<Object>(kRoar);

  // The name is stored in lower case and compared exactly: "zoo" matches and is skipped, while
  // "Zoo" differs and launches again.
  EXPECT_FALSE(game()->Relaunch("zoo", false));
  EXPECT_TRUE(game()->Relaunch("Zoo", false));
  Await(game());
  EXPECT_EQ(TextOf(roar), "roar");
  // The asset loaded earlier stays readable, but the relaunched manager loads a new object instead
  // of handing out the old one.
  EXPECT_NE(game()->LoadAsset<Object>(kRoar), roar);
}

}  // namespace
}  // namespace playpen
