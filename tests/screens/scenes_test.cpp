/*
 * Checks the launch screen, the health splash and the loading scene that covers a change of
 * scenes. The first two are built from prefabs in a fresh run for each language or channel. The
 * loading tests start from a small scene, ask for a transition and follow the list of loaded
 * scenes until the transition's shared state says that it is over.
 */
#include "engine/scene/scene.h"
#include "foundation/settings.h"
#include "screen_test.h"
#include "screens/health_notice.h"
#include "screens/launch_scene.h"
#include "screens/loading_scene.h"

namespace {

using namespace playpen;
using testing::ElementsAre;
using testing::HasSubstr;

using Launch = test::ScreenTest;

TEST_F(Launch, ShowsTheLanguagesLayoutAndRunsTheFigureAlongTheBar) {
  for (const bool inChinese : {false, true}) {
    // Set before the restart, because preparing the run gives the device its language from this
    // flag.
    chinese = inChinese;
    Restart();
    Settings()->showKestoGameCode = true;
    const auto launch = InstantiateResource("Screens/LaunchScreen")->GetComponent<LaunchSceneScript>();
    launch->ProgressTo(0.5f);
    Advance(0.1);
    launch->ProgressTo(1);
    Advance(0.5);
    EXPECT_EQ(IsShown(launch->Panel_CN), chinese);
    EXPECT_EQ(IsShown(launch->Panel_EN), !chinese);
    EXPECT_FALSE(IsShown(launch->HealthText));
    EXPECT_EQ(launch->CopyRightText->text(), chinese ? Settings()->GetCopyRightString() : "");
    EXPECT_EQ((chinese ? launch->LoadingText_CN : launch->LoadingText_EN)->text(),
              chinese ? "加载中." : "Loading.");

    const auto bar = chinese ? launch->ProgressBar_CN : launch->ProgressBar_EN;
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // The figure ends up centred on the bar's right end: a centre at 600 and a width of 400 put it
    // at 800. Adding a rect's width to a screen position counts on one canvas unit being one
    // pixel.
    EXPECT_NEAR(CenterOf(chinese ? launch->Loading_CN : launch->Loading_EN).x,
                CenterOf(bar).x + bar->rectTransform()->rect().width / 2, 0.1);
  }
}

TEST_F(Launch, TheSplashFollowsTheChannelAndTheNoticeTheLanguage) {
  // Extends the real splash and fills in the notice's fields, so that the text checked below is
  // known.
  AddResource("Registered.prefab",
              R"({"extends": "Assets/Resources/Screens/HealthSplash.prefab", "children": [
      {"name": "Notice", "components": [
        {"type": "HealthNoticeControl", "showKestoGameCode": true, "code3": "holder", "code4": "service"}]}]})");
  for (const bool special : {false, true}) {
    Restart();
    // Set after the restart, which begins a new run, and before the prefab is built: the splash
    // makes its choice while it is being created, as no step follows.
    if (special) phone().SetAnswer(QVUtils::_ACTION_RETSTR_GET_KESTO_CHANNEL_NAME, "HUAWEI");
    if (special) Settings()->Language = engine::SystemLanguage::Chinese;
    // The argument includes inactive objects; in the first round the notice is hidden and would
    // not be found otherwise.
    const auto notice = InstantiateResource("Registered")->GetComponentInChildren<HealthNoticeControl>(true);
    EXPECT_EQ(!!GameObject::Find("Splash_"), special);
    EXPECT_EQ(!GameObject::Find("Splash"), special);
    EXPECT_EQ(!GameObject::Find("healthBlack"), special);
    EXPECT_EQ(IsShown(notice), special);
    EXPECT_EQ(notice->copyright2Lbl->text(), "holder service");
  }
}

class Loading : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Each scene holds one named object and no LoadingSceneScript, which a case below relies on.
    // Doubled braces are how fmt writes a single one.
    for (const char* name : {"Meadow", "Beach"}) {
      AddResource(fmt::format("{}.scene", name), fmt::format(R"({{"children": [{{"name": "{}"}}]}})", name));
    }
    engine::Scenes::LoadNow(*engine::Resources::LoadScene("Meadow"), engine::LoadSceneMode::Single);
  }

  static std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (const auto& scene : engine::Scenes::Loaded()) names.push_back(scene->name());
    return names;
  }

  void AwaitEnd() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(StepUntil([] { return !LoadingSceneScript::transition().IsLoading; }, 3));
    Step();
    EXPECT_FALSE(engine::FindObjectOfType<LoadingSceneScript>());
  }
};

TEST_F(Loading, CoversTheChangeOfScenesAndWaitsForItsTimeAndAnAdvert) {
  LoadingSceneScript::Load("Beach", "Loading", 1);
  // Ignored, as a transition is already running: the test ends in Beach, not in Meadow.
  LoadingSceneScript::Load("Meadow", "Loading", 0);
  Advance(0.1);
  EXPECT_THAT(LoadedScenes(), ElementsAre("Meadow", "Loading"));
  Advance(1);
  EXPECT_THAT(LoadedScenes(), ElementsAre("Loading"));
  EXPECT_EQ(engine::FindObjectOfType<engine::CanvasGroup>()->alpha(), 1);
  // The required second has passed by now, so only the advert holds the loading scene.
  LoadingSceneScript::transition().IsAdPlaying = true;
  Advance(1);
  EXPECT_THAT(LoadedScenes(), ElementsAre("Loading"));
  LoadingSceneScript::transition().IsAdPlaying = false;
  AwaitEnd();
  EXPECT_THAT(LoadedScenes(), ElementsAre("Beach"));
}

TEST_F(Loading, ASceneThatIsOfNoUseEndsTheTransition) {
  // The columns are the target, the loading scene and the error: a missing loading scene, one
  // without the script, and a missing target.
  const char* cases[][3] = {{"Beach", "Nowhere", "\"Nowhere\" cannot be loaded"},
                            {"Meadow", "Beach", "\"Beach\" has no LoadingSceneScript"},
                            {"Nowhere", "Loading", "\"Nowhere\" cannot be loaded"}};
  for (const auto& [target, loadingScene, error] : cases) {
    LoadingSceneScript::Load(target, loadingScene, 0);
    AwaitEnd();
    EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr(error)));

    // A normal transition must work straight after the failed one, so the failure has not left
    // IsLoading set. It also brings Meadow back for the next case.
    LoadingSceneScript::Load("Meadow", "Loading", 0);
    AwaitEnd();
    EXPECT_THAT(LoadedScenes(), ElementsAre("Meadow"));
  }
}

}  // namespace
