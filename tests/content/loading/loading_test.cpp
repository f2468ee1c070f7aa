/*
 * Drives asset, bundle and scene loading against packed test bundles, through the C++ facades as
 * well as Lua. The fixture launches the game Zoo under the bundle pattern, and a test then loads
 * something and compares the text, object or error that comes back. What a load finds is steered
 * by shared static state, the load patterns and the game folder name, and by the installed files
 * and the manifest held by the manager. Asynchronous loads move on only when a test steps frames
 * or time. The log is checked as closely as the results, and taking its errors empties them, so
 * the order of the takes matters.
 */
#include "../packs/pack_test.h"
#include "content/loading/coroutine_executor.h"
#include "content/loading/resources_manager.h"
#include "content/loading/scene_resources_manager.h"
#include "shell/qv_sound_2d.h"
#include "support/lua.h"
#include "support/real_time.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::ClassOf;
using engine::LoadSceneMode;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Loading : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    // The pattern is static and several tests replace it, so it is set again here before anything
    // loads.
    ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
    ResourcesManager::SetGameFolderName("Zoo");
    LaunchGame();
  }
};

// The lion lies in zoo/cats_ab, which depends on mainapp/base_ab, so this load works only if the
// game's side also gets a bundle of the main app opened.
TEST_F(Loading, AGamesAssetMayNeedBundlesOfTheMainApp) {
  EXPECT_TRUE(Instantiate(ResourcesManager::Load<GameObject>(kLion))->transform()->Find("Tail"));

  const auto request = game()->LoadAssetAsync<engine::TextAsset>(kRoar);
  Step();
  // The two paths differ in case and in form, yet must give the very same object: lookup ignores
  // case, and a second load shares the loaded asset.
  EXPECT_EQ(request->asset(), ResourcesManager::LoadByRelativePath("text/ROAR.txt"));
  EXPECT_EQ(TextOf(ResourcesManager::LoadContainerResource("Text/Kit.txt")), "kit");
  EXPECT_THAT(game()->FindAllAssetNames("zoo/text_ab"), ElementsAre("assets/game/zoo/text/roar.txt"));
}

TEST_F(Loading, AGameWhoseNameOccursInTheMainAppsBundlesLeavesThemAlone) {
  // "Base" also occurs in the bundle name mainapp/base_ab. Switching to a game of that name must
  // not close or hide the main app's bundle.
  LaunchGame("Base");
  EXPECT_TRUE(ResourcesManager::LoadMainAppResource("Base/Animal.prefab"));
  // The file belongs to Zoo, which is no longer the launched game.
  EXPECT_FALSE(ResourcesManager::Load(kRoar));
}

TEST_F(Loading, ADamagedBundleIsNamedOnceADamagedAssetEachTimeAndNeitherYieldsAnything) {
  // With this content the bundle cannot be opened at all, so the lion, which depends on it, fails
  // too.
  io::WriteFile(Installed("mainapp/mainapp/base_ab"), "junk");
  std::string bytes = io::ReadFile(Installed("zoo/zoo/text_ab"));
  // One flipped bit in the last byte leaves the bundle able to open. The damage shows only when
  // the asset is read, so the error names Roar.txt and not the bundle.
  bytes.back() ^= 1;
  io::WriteFile(Installed("zoo/zoo/text_ab"), bytes);

  EXPECT_FALSE(ResourcesManager::Load(kLion));
  EXPECT_FALSE(ResourcesManager::Load(kLion));
  EXPECT_FALSE(ResourcesManager::Load(kRoar));
  // Compared as a whole, so the odd wording is part of what is expected.
  const std::string missingDependency =
      "zoo/cats_ab's Dependencie AssetBundle can't find. Name is mainapp/base_ab!";
  // Three failed loads give four errors: the unreadable bundle is reported at the first lion load
  // only, the missing dependency at both, and the damaged text once.
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(AllOf(HasSubstr("The bundle mainapp/base_ab cannot be read"),
                                HasSubstr("mainapp/mainapp/base_ab: not a bundle")),
                          missingDependency, missingDependency, HasSubstr("Roar.txt is damaged")));
}

TEST_F(Loading, AnAssetInTwoBundlesComesFromTheFirstThatOpens) {
  // Both entries list the same asset. The search has to go on past other/a_ab when that does not
  // open, instead of giving up at the first match.
  game()->ResourcesManifest = ResourcesManifest::LoadContent(R"({"AssetBundles": {
    "a": {"AssetBundleName": "other/a_ab", "Assets": ["assets/game/zoo/text/roar.txt"]},
    "b": {"AssetBundleName": "zoo/text_ab", "Assets": ["assets/game/zoo/text/roar.txt"]}}})");
  EXPECT_EQ(TextOf(ResourcesManager::Load(kRoar)), "roar");
}

TEST_F(Loading, APackageIsTheBundlesOfItsAssets) {
  // The four entries give two bundles: the unknown "none" is skipped, the second roar.txt adds
  // nothing, and the order is that of first appearance. The lion's dependency mainapp/base_ab is
  // not part of the answer.
  io::WriteFile(Installed("zoo/ResourcesPackage.cfg"), R"({"Packages": {"p": {"AssetList":
    ["assets/game/zoo/text/roar.txt", "none", "assets/game/zoo/cats/lion.prefab", "assets/game/zoo/text/roar.txt"]}}})");
  // The fixture launched before the package file was written, so the game is launched again to
  // read it.
  LaunchGame();
  EXPECT_THAT(game()->FindAllAssetBundleFilesNameByPackage("p"), ElementsAre("zoo/text_ab", "zoo/cats_ab"));
  EXPECT_EQ(log.Count("_TestScene"), 2);
  EXPECT_TRUE(game()->FindAllAssetBundleFilesNameByPackage("q").empty());
}

TEST_F(Loading, TheMainAppStandsInForWhatAGameLacks) {
  EXPECT_EQ(TextOf(ResourcesManager::LoadByRelativePath("Text/Hello.txt")), "hello");
  EXPECT_EQ(log.Count("Subapp res loading from main: Assets/Game/Zoo/Text/Hello.txt"), 1);
  // The promise does not turn to the main app while the game's manifest does not list the path,
  // unlike the plain load above.
  EXPECT_TRUE(ResourcesManager::LoadByRelativePathPromise("Text/Hello.txt").isRejected());

  // Listed by the game but not in its bundle: of the plain loads only the one that is given a class takes the
  // main app's.
  game()->ResourcesManifest = ResourcesManifest::LoadContent(R"({"AssetBundles": {
    "a": {"AssetBundleName": "zoo/text_ab", "Assets": ["assets/game/zoo/text/hello.txt", "assets/game/zoo/x.txt"]}}})");
  EXPECT_FALSE(ResourcesManager::LoadByRelativePath("Text/Hello.txt"));
  EXPECT_EQ(TextOf(ResourcesManager::LoadByRelativePath(ClassOf<Object>(), "Text/Hello.txt")), "hello");
  // Now that the game lists the path, the promise does fall back to the main app. x.txt is listed
  // as well, but the main app lacks it, so the error names the main app's path.
  EXPECT_EQ(TextOf(ResourcesManager::LoadByRelativePathPromise("Text/Hello.txt").value()), "hello");
  EXPECT_EQ(ResourcesManager::LoadByRelativePathPromise("x.txt").error(),
            "can NOT find asset's assetbundles:Assets/MainApp/x.txt");
}

TEST_F(Loading, ThePatternChoosesTheSourceAndEveryPromiseSettles) {
  // The roar now exists both in a bundle and among the built-in resources, with different texts,
  // so the text tells which source was used. The note exists only as a built-in resource.
  AddResource(kRoar, "built in");
  AddResource("UI/Note.txt", "note");
  struct Case {
    Ref<ILoadPattern> pattern;
    const char* plain;
    const char* promised;
    const char* note;
  };
  // Under the default pattern the plain load prefers the bundle and falls back to the built-in
  // resources for the note, while the promise takes the built-in roar.
  const Case cases[] = {{New<AssetBundleLoadPattern>(), "roar", "roar", "nothing"},
                        {New<OriginalResourcesLoadPattern>(), "built in", "built in", "note"},
                        {New<StreamingResourcesLoadPattern>(), "nothing", "nothing", "nothing"},
                        {New<DefaultLoadPattern>(), "roar", "built in", "note"}};
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.pattern->GetClass().name());
    ResourcesManager::LoadPattern() = expected.pattern;
    EXPECT_EQ(TextOf(ResourcesManager::Load(kRoar)), expected.plain);
    EXPECT_EQ(TextOf(ResourcesManager::LoadPromise(&ClassOf<Object>(), kRoar).value()), expected.promised);
    // The resource was added as UI/Note.txt; the built-in lookup has to drop the leading
    // Assets/Resources/ to find it.
    EXPECT_EQ(TextOf(ResourcesManager::Load("Assets/Resources/UI/Note.txt")), expected.note);
    EXPECT_TRUE(ResourcesManager::LoadByRelativePathPromise("None.txt").isRejected());
  }
}

TEST_F(Loading, ScenesComeFromTheManagerThatTheirNameChoosesAndThenFromTheBuiltInOnes) {
  AddResource("Scenes/Intro.scene", R"({"children": [{"name": "Logo"}]})");
  // Park comes from the game, a name containing MainApp goes to the main app, and Intro is in no
  // pack and comes from the built-in scenes. The second value is an object that proves the right
  // scene was opened.
  for (const auto& [scene, object] :
       {std::pair{"Park", "Lion/Tail"}, {"Level_MainApp_2", "Door"}, {"Intro", "Logo"}}) {
    std::string loaded;
    ASSERT_TRUE(SceneResourcesManager::LoadSceneAsync(
        scene, [&](const std::string& name) { loaded = name; }, LoadSceneMode::Single));
    Step(2);
    EXPECT_EQ(loaded, scene);
    EXPECT_TRUE(GameObject::Find(object));
    // The executor that waits for the load must be gone once the callback has run, or one would
    // pile up with every scene.
    EXPECT_FALSE(engine::FindObjectOfType<CoroutineExecutor>());
  }
  EXPECT_FALSE(log.Has("Intro"));  // The pack's lack is no mistake while the built-in list has it.

  EXPECT_FALSE(SceneResourcesManager::LoadSceneAsync("Moon", LoadSceneMode::Additive));
  EXPECT_EQ(log.TakeErrors().back(),
            "Editor Mode.Loading Scene Fail:Moon.Please Add the scene in building setting");
  // Under the bundle pattern there is no fallback to the built-in scenes, so the Intro that loaded
  // above now fails, and the message lists what the game does have.
  SceneResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
  EXPECT_FALSE(SceneResourcesManager::LoadSceneAsync("Intro", LoadSceneMode::Single));
  EXPECT_THAT(
      log.TakeErrors(),
      ElementsAre("SceneResourcesManager: the game \"Zoo\" has no scene \"Intro\"; its scenes are Park"));

  // A script's mistake is named at its line.
  test::Lua lua;
  lua.Run("local ok = SceneResourcesManager.LoadSceneAsync('Prak')\nmissing = ok == nil");
  EXPECT_TRUE(lua.Eval<bool>("missing"));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("SceneResourcesManager: the game \"Zoo\" has no scene \"Prak\", asked "
                          "for at chunk:1; its scenes are Park"));
  // Through a module of the main app, at the game's own line that asked.
  lua.env->DoString("function Open(game)\n  SceneResourcesManager.LoadSceneAsync(game)\nend",
                    "Assets/MainApp/LuaScripts/Kit/Stage.lua.txt");
  lua.env->DoString("\nOpen('Prak')", "Assets/Game/zoo/LuaScripts/GameMain.lua.txt");
  EXPECT_THAT(
      log.TakeErrors(),
      ElementsAre(HasSubstr("\"Prak\", asked for at Assets/Game/zoo/LuaScripts/GameMain.lua.txt:2;")));
  // The name alone sends this to the main app, so the message lists the main app's scenes although
  // a game is running.
  EXPECT_FALSE(SceneResourcesManager::LoadSceneAsync("MainApp_Moon", LoadSceneMode::Single));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(HasSubstr("the main app has no scene \"MainApp_Moon\"; its scenes are")));
}

// Fails only after being resumed, so the error arises while the executor runs the routine and not
// while it is created.
Routine FailAfterAFrame() {
  co_await NextFrame();
  throw engine::Error("broken step");
}

TEST_F(Loading, AnExecutorRunsARoutineAndGoesEvenWhenThatFails) {
  int calls = 0;
  const auto waiting = CoroutineExecutor::Create(engine::WaitFor(WaitForSeconds(1)), [&] { ++calls; });
  const auto failing = CoroutineExecutor::Create(FailAfterAFrame(), nullptr);
  // At 0.5 s the one-second wait is still pending, while the failing routine has ended and taken
  // its executor along. At 1.5 s the wait is over as well, and its callback has run exactly once.
  Advance(0.5);
  EXPECT_TRUE(waiting && !failing && calls == 0);
  EXPECT_TRUE(log.Has("broken step"));
  Advance(1);
  EXPECT_TRUE(!waiting && calls == 1);
}

TEST_F(Loading, SwitchingGamesLeavesNoAssetsBehind) {
  auto play = [this] {
    LaunchGame("Zoo");
    SceneResourcesManager::LoadSceneAsync("Park", LoadSceneMode::Single);
    // Stays in scope until the objects have been counted, so an asset that someone still refers to
    // is part of the measurement.
    const auto held = ResourcesManager::Load<Transform>(kLion);
    Step(2);
    LaunchGame("Base");
    return engine::CountLiveObjects(ClassOf<Object>());
  };
  // The first round may create objects that stay for good, so its count is the baseline. Two
  // further rounds must add nothing to it.
  const std::size_t afterFirst = play();
  play();
  EXPECT_EQ(play(), afterFirst);
}

TEST_F(Loading, ScriptsReachTheFacadeTheSceneLoaderAndTheManagers) {
  test::Lua lua;
  // The file starts with a three-byte UTF-8 mark. Reading it as text drops the mark and gives
  // "note", while reading it as bytes gives all 3 + 4 = 7.
  lua.Set("note", folder.Write("note.txt", "\xEF\xBB\xBFnote"));
  EXPECT_EQ(lua.Text(R"(ResourcesManager.Load("Assets/Game/Zoo/Text/Roar.txt").text,
    ResourcesManager.Load(TextAsset, "Assets/MainApp/Text/Hello.txt", true).text,
    ResourcesManager.LoadByRelativePath(GameObject, "Cats/Lion.prefab").name,
    ResourcesManager.LoadMainAppResource("None.txt"), ResourcesManager.GAME_FOLDER,
    ResourcesManager.LoadTextFile(note), #ResourcesManager.LoadByteFile(note), ResourcesManager.LoadTextFile(""),
    Resources.Load("Prefabs/_KXLibraryOrrin_") ~= nil)"),
            "roar, hello, Lion, nil, Zoo, note, 7, nil, true");

  // With a callback, LoadSceneAsync returns a flag and the operation; without one it returns the
  // operation alone. Lua counts from 1, so all[2] is the roar. The last line replaces the pattern
  // for C++ too, which is why the later load of the roar finds nothing.
  lua.Run(R"(
    ResourcesManager.LoadByRelativePathPromiseAll({"Cats/Lion.prefab", "Text/Roar.txt"}):Then(function(all) second = all[2].text end)
    ResourcesManager.LoadPromise(nil, "x", false, nil):Catch(function(error) rejection = error end)
    started, operation = SceneResourcesManager.LoadSceneAsync("Park", function(name) loaded = name end, LoadSceneMode.Additive)
    bare = SceneResourcesManager.LoadSceneAsync("Level_MainApp_2", LoadSceneMode.Additive)
    ResourcesManager.LoadPattern = OriginalResourcesLoadPattern())");
  Step(2);
  EXPECT_EQ(lua.Text("second, rejection, started, operation.isDone, loaded, bare.isDone"),
            "roar, type is NULL: x, true, true, Park, true");
  EXPECT_FALSE(ResourcesManager::Load(kRoar));
  // The manager keeps the name in lower case, so "zoo" equals the running game and the relaunch is
  // skipped.
  EXPECT_EQ(lua.Text("AssetBundleSubGameManager.Instance:Relaunch('zoo', false), "
                     "AssetBundleManager.Instance:Relaunch()"),
            "false, true");
}

TEST_F(Loading, AScriptsLoadThatFindsNothingIsToldWithWhereItWasLookedFor) {
  struct Case {
    Ref<ILoadPattern> pattern;
    const char* load;
    const char* looked;
  };
  // The cases cover two places, one, three and none. The built-in resources are searched by a
  // shorter name: Assets/Resources/UI/None.txt becomes UI/None.
  const Case cases[] = {
      {New<AssetBundleLoadPattern>(), "ResourcesManager.LoadByRelativePath(AudioClip, 'Sounds/pops.wav')",
       "for Assets/Game/Zoo/Sounds/pops.wav in the bundles of the game Zoo, "
       "then for Assets/MainApp/Sounds/pops.wav in the main app's bundles"},
      {New<AssetBundleLoadPattern>(), "ResourcesManager.LoadMainAppResource('None.txt')",
       "for Assets/MainApp/None.txt in the main app's bundles"},
      {New<DefaultLoadPattern>(), "ResourcesManager.Load(TextAsset, 'Assets/Resources/UI/None.txt')",
       "for Assets/Resources/UI/None.txt in the bundles of the game Zoo, "
       "then for Assets/Resources/UI/None.txt in the main app's bundles, then for UI/None among the built-in "
       "resources"},
      {New<StreamingResourcesLoadPattern>(), "ResourcesManager.LoadContainerResource('Text/Kit.txt')",
       "nowhere, since the load pattern loads nothing"}};
  test::Lua lua;
  for (const Case& expected : cases) {
    SCOPED_TRACE(expected.load);
    ResourcesManager::LoadPattern() = expected.pattern;
    EXPECT_EQ(lua.Text(expected.load), "nil");
    // The log is not cleared between the cases. A count of 1 still proves one message for each,
    // because the places differ from case to case.
    EXPECT_EQ(log.Count(std::string("ResourcesManager: found nothing; looked ") + expected.looked), 1)
        << log.Text();
  }

  // The app's own loads may try what a game need not have, and are not told.
  ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
  // Removes the messages of the scripts' loads, so that the count below concerns the C++ load
  // alone.
  log.Clear();
  EXPECT_FALSE(ResourcesManager::LoadByRelativePath(ClassOf<Object>(), "Shader/Own.shader"));
  EXPECT_EQ(log.Count("found nothing"), 0);

  // The sound manager looks in the game's folder of sounds, and then in the main app's.
  QVSound2D::PlayEffectOneShot("pops.wav");
  EXPECT_TRUE(
      log.Has(engine::LogType::Warning,
              "QVSound2D: not found audio clip pops.wav\n  looked for Assets/Game/Zoo/Audio/pops.wav in the "
              "bundles of the game Zoo, then for Assets/MainApp/Audio/pops.wav in the main app's bundles"))
      << log.Text();
}

TEST_F(Loading, AScriptAnswersTheRetryPrompt) {
  io::WriteFile(Installed("zoo/zoo/text_ab"), "junk");
  test::Lua lua;
  lua.Run(R"(ResourcesManager.LoadByRelativePathPromise("Text/Roar.txt", function(reply) answer = reply end)
               :Then(function(asset) text = asset.text end))");
  // The prompt comes only after a fetch has failed, so frames are stepped until the script has
  // received the reply function.
  test::StepUntilReal([&] { return lua.Eval<bool>("answer ~= nil"); });
  // The sound file has to be in place before the answer: the retry runs inside the call of
  // answer(true), and the text is read without another step.
  io::CopyFile(BuiltIn("zoo/zoo/text_ab"), Installed("zoo/zoo/text_ab"));
  lua.Run("answer(true)");
  EXPECT_EQ(lua.Text("text"), "roar");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("The bundle zoo/text_ab cannot be read")));
}

}  // namespace
}  // namespace playpen
