// The real playpen-services with the sample's data, and every screen as a child would see it.

#include "engine/device/screen.h"
#include "promotion/client/requests.h"
#include "promotion/interstitial/interstitial_pic_panel.h"
#include "promotion/interstitial/interstitial_video_panel.h"
#include "promotion/mini_games/promotion_game_ui.h"
#include "promotion/promote_ui_manager.h"
#include "promotion_fixture.h"
#include "support/program.h"
#include "support/scripted_app.h"
#include "support/touches.h"

namespace playpen {
namespace {

// Replaces the loopback server of the base with the real services program, which runs as long as
// the test object lives.
class SamplePromotion : public PromotionTest {
 protected:
  SamplePromotion() {
    // The program was started as a member, before this body runs, and picks its own address.
    // Waiting for the line also ensures that it is up before SetUp restarts the app.
    const std::string announcement = services.AwaitLine("http://");
    // The rest of the line is taken as the address, so nothing may follow it there. This
    // overwrites the address that the base constructor has set.
    options.services = announcement.substr(announcement.find("http://"));
  }

  /// Waits for the screen's pictures, and checks that they have come and that nothing is cut off.
  void Look(const Ref<Component>& screen, const std::string& name) {
    Advance(0.3);
    Settle();
    for (const auto& picture : screen->GetComponentsInChildren<engine::RawImage>()) {
      EXPECT_TRUE(picture->texture()) << name << ": " << picture->name();
    }
    for (const auto& part : screen->GetComponentsInChildren<engine::Graphic>()) {
      for (const Vector2 corner : part->rectTransform()->GetWorldCorners()) {
        // Clamping leaves a corner on the screen where it is and pulls one outside back to the
        // edge. On a screen 768 wide, a corner at 768.4 is within the half pixel allowed, while
        // one at 770 is 2 away and fails.
        EXPECT_THAT(corner, test::Near(glm::clamp(corner, Vector2(0), engine::Screen::size()), 0.5f))
            << name << ": " << part->name();
      }
    }
    test::SaveScreenshot("promotion_" + name);
  }

  void Tap(const Ref<engine::Graphic>& part) {
    test::Tap(part->rectTransform()->ScreenCenter());
    // Gives the screen time to react, so callers can check the outcome at once.
    Advance(0.5);
  }

  test::Program services{{test::BuildPath("bin/playpen-services"), test::SourcePath("sample/Services")}};
};

TEST_F(SamplePromotion, TheServicesRefuseAReportWithAWrongSignature) {
  const std::string report = R"({"appId":"zoo","videoName":"狮子"})";
  // Only the last key equals the appId in the report, so the first two requests are refused and
  // the third is accepted.
  for (const char* key : {"", "other", "zoo"}) {
    test::StepUntilDone(Start(Requests::RequestInfo(options.services + "/v2/promo", report, nullptr, key)));
  }
  EXPECT_EQ(log.Count("< 403  <- MOREGAME: "), 2);
  // The services print the report they accept, which also shows that the Chinese text has arrived
  // unchanged.
  EXPECT_EQ(services.AwaitLine("report: "), "report: " + report);
}

TEST_F(SamplePromotion, TheRealProgramStartsTheClientFromAScriptAndWatchesItsAds) {
  test::ScriptedApp app;
  // The script quits only inside the callback. An exit code of 0 together with the logged lines
  // therefore shows that the client has finished its data and called back into the script.
  app.OnStart("MainApp", R"(
    QVUtils.InitPromote()
    PromoteManager.Instance.OnMoreGameEntryDataFinished = function()
      PromoteManager.Log("allowed: " .. tostring(QVChannelUtils.IsAllowMoreGame()))
      QVUtils.InvokeMoreGameEvent(false)
      Application.Quit(0)
    end)");
  // The program runs as a process of its own, where the fixture's phone() cannot reach, so its
  // answers go in through a file.
  const std::string answers = folder.Write("phone.json", R"({"126": "GOOGLE_PLAY"})");
  const auto run = test::RunProgram(app.Install({"--services", options.services, "--phone", answers}));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, testing::HasSubstr("PROMOTE: allowed: true"));
  EXPECT_THAT(run.output, testing::HasSubstr("PROMOTE: OnMoreGameHide"));
}

// The first flag is landscape and the second Chinese, and the four combinations each run once.
class SampleScreens : public SamplePromotion, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(SampleScreens, AreFilledAndFit) {
  const auto [isLandscape, isChinese] = GetParam();
  const std::string orientation = isLandscape ? "L" : "P";
  const std::string variant = fmt::format("_{}_{}", orientation, isChinese ? "zh" : "en");
  // Landscape keeps the size that the run starts with.
  if (!isLandscape) test::SetScreenSize(768, 1363);
  SpeakChinese(isChinese);
  const auto root = InstantiateJson(R"({"name": "UiRoot", "components": [{"type": "Canvas"},
      {"type": "Image", "sprite": "Assets/Resources/Art/Scenery/loading.png"}]})");
  StartClient();
  // Both interstitials below must be on hand after this, as no further pass is waited for between
  // them.
  NextPass();
  EXPECT_TRUE(client()->isMoreGameEnabled());

  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  const auto video = engine::FindObjectOfType<InterstitialVideoPanel>();
  EXPECT_EQ(video->name(), "InterstitialPanelVid_" + orientation);
  Step();
  Tap(video->videoPanel->soundBtn);
  runtime().Step(2.8);
  Look(video, "video" + variant);
  EXPECT_EQ(video->videoPanel->gameName->text(), isChinese ? "火箭小熊" : "Rocket Pip");
  Tap(video->videoPanel->skipBtn);
  Look(video, "end_card" + variant);
  Tap(video->finalPanel->closeBtn);

  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  const auto picture = engine::FindObjectOfType<InterstitialPicPanel>();
  EXPECT_EQ(picture->name(), "InterstitialPanelPic_" + orientation);
  Look(picture, "picture" + variant);
  EXPECT_EQ(picture->button_zh->gameObject()->activeSelf(), isChinese);
  Tap(picture->close);
  // The reference is false only when the tap has really destroyed the panel, not just hidden it.
  EXPECT_FALSE(picture);

  Spawn<PromotionItemManager>();
  const auto list = PromotionGameUI::Create();
  Settle();
  runtime().Step(2);
  Look(list, "mini_games" + variant);
  // The sample's data holds three games.
  EXPECT_EQ(list->GetComponentsInChildren<PromotionGameItem>().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(InBothOrientationsAndLanguages, SampleScreens,
                         testing::Combine(testing::Bool(), testing::Bool()));

}  // namespace
}  // namespace playpen
