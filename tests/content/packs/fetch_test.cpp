/*
 * Exercises the fetching of installed bundles: shared requests, the check against the manifest,
 * retries, and how a promise settles when a fetch fails, asks the user or is cut off. The fixture
 * launches the game and wraps the callback-based preload in a promise, which a test either
 * inspects at once or steps until it is done. Files are overwritten, hidden and put back between
 * fetches, so the order of these steps decides what a fetch meets.
 */
#include "engine/net/network.h"
#include "pack_test.h"
#include "support/real_time.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::ClassOf;
using testing::HasSubstr;
using Bundle = AssetBundleBaseGameManager::Bundle;

class FetchThreaded : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    LaunchGame();
  }

  /// The fetched bundle, or the error.
  Promise<Bundle> Begin(const std::string& name) {
    // Nothing is stepped here, so a caller can look at a fetch under way, or show that it settled
    // without waiting for a frame.
    const auto promise = Promise<Bundle>::Pending();
    game()->PreloadAssetBundleWithDependenciesCo(
        name, [promise](const Bundle& bundle) { promise.Resolve(bundle); },
        [promise](const std::string& error) { promise.Reject(error); });
    return promise;
  }

  Promise<Bundle> Fetch(const std::string& name) {
    const auto promise = Begin(name);
    test::StepUntilDone(promise);
    return promise;
  }

  // Both copies have to go, since a bundle missing from the installed folder can be copied again
  // from the built-in pack. There is one hiding place, so one file can be hidden at a time.
  void Hide(const std::string& path) {
    io::RemoveFile(Installed(path));
    io::Move(BuiltIn(path), folder / "hidden");
  }
  // Puts the file into the installed folder only; the built-in copy stays away.
  void Restore(const std::string& path) { io::Move(folder / "hidden", Installed(path)); }
};

TEST_F(FetchThreaded, FetchesOfOneBundleShareARequestAndTheOpenBundle) {
  const auto first = Begin("zoo/text_ab");
  const auto second = Begin("zoo/text_ab");
  // Two fetches are under way but one request is cached: the second joined the first.
  EXPECT_EQ(game()->mCacheRequests.size(), 1u);
  test::StepUntilDone(Promise<Bundle>::All({first, second}));

  EXPECT_EQ(first.value(), second.value());
  // The fetched bundle is the one the manager itself loads from, so both give the same object.
  EXPECT_EQ(first.value()->LoadAsset<Object>(kRoar), game()->LoadAsset<Object>(kRoar));
  EXPECT_TRUE(game()->mCacheRequests.empty());
  // The bundle is open by now, so the promise is resolved before any frame is stepped.
  EXPECT_TRUE(Begin("zoo/text_ab").isResolved());
}

TEST_F(FetchThreaded, ABundleThatIsNotTheManifestsIsRefusedAtBothAttempts) {
  // The replacement is a sound bundle, only the wrong one, so nothing but the manifest's checksum
  // can tell.
  io::CopyFile(Installed("zoo/zoo/cats_ab"), Installed("zoo/zoo/text_ab"));
  EXPECT_EQ(Fetch("zoo/text_ab").error(), "CRC Mismatch\nError Fetch:" + Installed("zoo/zoo/text_ab"));
  EXPECT_EQ(log.Count("Tried: "), 2);

  // The refusal must not be remembered: with the right file back, the same name can be fetched.
  io::CopyFile(BuiltIn("zoo/zoo/text_ab"), Installed("zoo/zoo/text_ab"));
  EXPECT_TRUE(Fetch("zoo/text_ab").isResolved());
}

// Makes the inherited member accessible to the test. Since the using declaration names the base's
// member, a pointer to it has the base's type and can be called on game(), which need not be a
// DerivedManager.
struct DerivedManager : AssetBundleBaseGameManager {
  using AssetBundleBaseGameManager::LoadAssetBundleAsync;
};

TEST_F(FetchThreaded, AOneOffFetchIsCheckedAgainstTheManifestToo) {
  auto fetch = [this] {
    // Starts empty, so a failure reads the same whether the callback was given nothing or never
    // ran.
    Bundle fetched;
    const auto load = &DerivedManager::LoadAssetBundleAsync;
    test::StepUntilDone(
        Start(((*game()).*load)("zoo/text_ab", "Zoo", [&](const Bundle& bundle) { fetched = bundle; })));
    return fetched;
  };
  EXPECT_TRUE(fetch());
  // The first fetch succeeded, so the second can fail only because it reads the file again instead
  // of reusing the earlier bundle.
  io::CopyFile(Installed("zoo/zoo/cats_ab"), Installed("zoo/zoo/text_ab"));
  EXPECT_FALSE(fetch());
}

TEST_F(FetchThreaded, AMissingFileIsNotRetriedAndDoesNotSpoilALaterFetch) {
  Hide("zoo/zoo/text_ab");
  EXPECT_THAT(Fetch("zoo/text_ab").error(), HasSubstr("\nCheck Fetch PATH:"));
  EXPECT_EQ(log.TakeErrors().size(), 1u);
  // Unlike a wrong checksum, which is tried twice, a missing file is given up at once.
  EXPECT_FALSE(log.Has("Tried: "));

  Restore("zoo/zoo/text_ab");
  EXPECT_TRUE(Fetch("zoo/text_ab").isResolved());
}

TEST_F(FetchThreaded, SomeFetchesFailWithoutARequest) {
  // The name in the error is that of the dependency: cats_ab needs a bundle that this manager does
  // not fetch, and that fails the whole fetch.
  EXPECT_EQ(Begin("zoo/cats_ab").error(), "Not support assetbundle name: mainapp/base_ab");
  EXPECT_EQ(Begin("../zoo/zoo/text_ab").error(), "Not support assetbundle name: ../zoo/zoo/text_ab");
  engine::Network::SetReachable(false);
  EXPECT_EQ(Begin("zoo/text_ab").error(), "NetworkReachability.NotReachable : zoo/text_ab");
}

TEST_F(FetchThreaded, AGroupIsFetchedInOrderWithRisingProgress) {
  std::vector<float> progress;
  const Routine group =
      Start(game()->PreloadSameLoadOrderAssetBundles(255, true, [&](float p) { progress.push_back(p); }));
  test::StepUntilDone(group);
  // Equal neighbours count as sorted, so progress may pause but never fall back.
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_EQ(progress.back(), 1);
  EXPECT_EQ(log.Count("DIG : ab cached"), 4);  // The game's three and its scripts'.

  log.Clear();
  // The filter leaves out base_ab, which must then neither be fetched nor appear in the log.
  test::StepUntilDone(Start(mainApp()->PreloadAllAssetBundles(
      [](const std::string& name) { return name != "mainapp/base_ab"; }, nullptr)));
  EXPECT_EQ(log.Count("DIG : ab cached"), 3);
  EXPECT_FALSE(log.Has("base_ab"));
}

TEST_F(FetchThreaded, AnAssetPromiseSettlesAtOnceWhenNothingNeedsFetching) {
  EXPECT_EQ(TextOf(game()->LoadAssetPromise(ClassOf<Object>(), kRoar).value()), "roar");
  // The bundle and the asset are found, but the asset is a text, so the class asked for decides
  // the rejection.
  EXPECT_THAT(game()->LoadAssetPromise(ClassOf<GameObject>(), kRoar).error(),
              HasSubstr("holds no GameObject"));
  EXPECT_EQ(game()->LoadAssetPromise(ClassOf<Object>(), "X").error(), "can NOT find asset's assetbundles:X");
  // The launch is begun and not stepped, so the manager is not ready when the next promise is
  // asked for.
  game()->Launch("Base", false);
  EXPECT_EQ(game()->LoadAssetPromise(ClassOf<Object>(), kRoar).error(),
            "AssetBundleSubGameManager is NOT ready");
}

TEST_F(FetchThreaded, APromiseIsRejectedWhenItsBundleCannotBeInstalled) {
  io::RemoveFolder(Installed("zoo/zoo"));
  // A file stands where the folder belongs, so the folder cannot be created. The promise has to be
  // rejected rather than stay pending.
  io::WriteFile(Installed("zoo/zoo"), "in the way");
  const auto promise = game()->LoadAssetPromise(ClassOf<Object>(), kRoar);
  test::StepUntilDone(promise);
  EXPECT_TRUE(promise.isRejected());
  EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("Cannot create the folder")));
}

TEST_F(FetchThreaded, ThePromptDecidesBetweenAnotherTryAndARejection) {
  Hide("zoo/zoo/text_ab");
  // Collects the replies of all prompts in this test: the first belongs to the refused load, the
  // next two to the retried one.
  std::vector<Delegate<void(bool)>> answers;
  const RetryPrompt prompt = [&](const Delegate<void(bool)>& answer) { answers.push_back(answer); };
  const auto unprompted = game()->LoadAssetPromise(ClassOf<Object>(), kRoar);
  test::StepUntilDone(unprompted);
  EXPECT_THAT(unprompted.error(), HasSubstr("Check Fetch PATH:"));

  const auto refused = game()->LoadAssetPromise(ClassOf<Object>(), kRoar, prompt);
  test::StepUntilReal([&] { return answers.size() == 1; });
  answers[0](false);
  EXPECT_THAT(refused.error(), HasSubstr("Check Fetch PATH:"));

  const auto retried = game()->LoadAssetPromise(ClassOf<Object>(), kRoar, prompt);
  test::StepUntilReal([&] { return answers.size() == 2; });
  // The file is still hidden, so this try fails as well and the prompt comes a third time. Only
  // then is the file restored, before the answer, since the retry runs inside that call.
  answers[1](true);
  test::StepUntilReal([&] { return answers.size() == 3; });
  Restore("zoo/zoo/text_ab");
  answers[2](true);
  EXPECT_EQ(TextOf(retried.value()), "roar");
  log.TakeErrors();
}

TEST_F(FetchThreaded, ANewLaunchRejectsThePromisesThatItCutsOff) {
  Hide("zoo/zoo/text_ab");
  // The prompt must not be reached: a promise that a launch cuts off is rejected without asking
  // the user.
  const auto promise =
      game()->LoadAssetPromise(ClassOf<Object>(), kRoar, [](const Delegate<void(bool)>&) { FAIL(); });
  // Without a fetch still under way, the launch below would have nothing to cut off.
  ASSERT_FALSE(promise->isDone());
  game()->Launch("Base", false);
  EXPECT_TRUE(promise.isRejected());
  log.TakeErrors();
}

TEST_F(FetchThreaded, FetchedManifestsMakeAManagerReadyAfterTheUserRetries) {
  // After the restart no launch sets the pack name, so it is given by hand for the fetch of the
  // manifests.
  Restart();
  game()->GamePackName = "zoo";
  Hide("zoo/AssetBundle");
  test::StepUntilDone(Start(game()->PreloadInitialFiles()));
  EXPECT_EQ(log.TakeErrors().back(), "Not Main AssetBundle Loaded");

  // Set only for the second run: the first has nobody to ask and ends with an error. The file
  // returns before the answer, so the try that follows finds it.
  game()->OnClickRetry = [this](const Delegate<void(bool)>& answer) {
    Restore("zoo/AssetBundle");
    answer(true);
  };
  test::StepUntilDone(Start(game()->PreloadInitialFiles()));
  EXPECT_EQ(TextOf(game()->LoadAsset<Object>(kRoar)), "roar");
  log.TakeErrors();
}

TEST_F(FetchThreaded, TheNetworkCheckAsksUntilTheDeviceIsOnline) {
  engine::Network::SetReachable(false);
  int asked = 0;
  game()->OnClickRetry = [&](const Delegate<void(bool)>& answer) {
    // The first two answers leave the device offline and the third brings it online, so the check
    // must ask exactly three times.
    engine::Network::SetReachable(++asked == 3);
    answer(true);
  };
  test::StepUntilDone(Start(game()->CheckNetwork()));
  EXPECT_EQ(log.Count("Clicked: True"), 3);
}

}  // namespace
}  // namespace playpen
