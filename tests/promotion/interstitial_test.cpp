/*
 * Shows interstitials as a player meets them and checks the picture panel, the video panel with
 * its end card, the choice between own and other ads, and the hiding of the big buttons. Show
 * serves one interstitial, starts the client so that it is cached, and returns the panel that
 * opened. The tests then tap at the places of its parts and let time pass. They check the notices
 * raised, the links opened, the app's volume, and the reports, which are read after the next pass.
 */
#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "promotion/interstitial/interstitial_pic_panel.h"
#include "promotion/interstitial/interstitial_video_panel.h"
#include "promotion/more_games/big_button.h"
#include "promotion/promote_ui_manager.h"
#include "promotion_fixture.h"
#include "shell/bridge/native_actions.h"
#include "shell/bridge/native_bridge.h"
#include "shell/qv_sound_2d.h"
#include "support/ears.h"
#include "support/sample_video.h"
#include "support/touches.h"

namespace playpen {
namespace {

using engine::AudioListener;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Time that passes after each tap. It counts towards the video's clock, so the countdowns below
// depend on it.
constexpr double kTapSeconds = 0.25;

class Interstitials : public PromotionTest {
 protected:
  void PrepareRun() override {
    PromotionTest::PrepareRun();
    QVUtils::events().OnInterstitialStart.Add([this] { notices.push_back("start"); });
    QVUtils::events().OnInterstitialStop.Add([this] { notices.push_back("stop"); });
    QVUtils::events().OnInterstitialFail.Add([this] { notices.push_back("fail"); });
  }

  template <class Panel>
  Ref<Panel> Show(const Json& interstitial) {
    Offer({interstitial});
    StartClient();
    // Only an EXPECT, so when nothing opens the caller gets an empty panel.
    EXPECT_TRUE(PromoteUIManager::ShowInterstitial());
    return engine::FindObjectOfType<Panel>();
  }

  Ref<InterstitialPicPanel> ShowPicture() {
    server.Serve("a.png", Png(test::kGreen));
    return Show<InterstitialPicPanel>(Picture("a.png"));
  }

  Ref<InterstitialVideoPanel> ShowVideo(const std::string& bytes, bool maySkip = true) {
    server.Serve("a.mp4", bytes);
    return Show<InterstitialVideoPanel>(Video("a.mp4").Set("isVideoSkip", maySkip));
  }

  // Taps go to a place on the screen rather than to the part itself, so a part that is covered or
  // has moved is not hit.
  static Vector2 PlaceOf(const Ref<engine::Graphic>& part) { return part->rectTransform()->ScreenCenter(); }
  // A part below a hidden parent counts as hidden, even when it is active itself.
  static bool IsShown(const Ref<Component>& part) { return part->gameObject()->activeInHierarchy(); }

  void Tap(const Ref<engine::Graphic>& part) {
    test::Tap(PlaceOf(part));
    Advance(kTapSeconds);
  }

  std::vector<std::string> OpenedLinks() { return phone().TextsOf(QVUtils::ACTION_VOID_OPENURL); }

  // Kept in the order raised, which the tests compare as well as the number.
  std::vector<std::string> notices;
};

TEST_F(Interstitials, APictureSlidesInAndOneTapOpensTheStoreHoweverManyFollow) {
  const auto panel = ShowPicture();
  // While one is open, a second is refused.
  EXPECT_FALSE(PromoteUIManager::ShowInterstitial());
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(QVUtils::events().interstitialSource, "crosspromote");
  // A tap this early must have no effect, or a player could open the store before seeing the
  // picture.
  Advance(0.13);
  Tap(panel->image);  // Still sliding in.
  Settle();
  EXPECT_THAT(OpenedLinks(), IsEmpty());
  EXPECT_THAT(test::PixelAt(PlaceOf(panel->image)), test::Near(test::kGreen));

  // No time passes between the three taps, so the panel is still there for the later ones. Only
  // the first may count: one link, one "stop" and one "click".
  for (const auto& part : {panel->download, Ref<engine::Graphic>(panel->image), panel->close}) {
    test::Tap(PlaceOf(part));
  }
  Advance(0.5);
  // The reference turns false once the panel has been destroyed.
  EXPECT_FALSE(panel);
  EXPECT_THAT(OpenedLinks(), ElementsAre(StartsWith("store://zoo")));
  EXPECT_THAT(notices, ElementsAre("start", "stop"));
  EXPECT_EQ(AudioListener::volume(), 1);

  NextPass();
  EXPECT_THAT(Reported("actionType"), ElementsAre("show", "click"));
  EXPECT_THAT(Reported("pictureId"), Each(server.Url("a.png")));
  EXPECT_THAT(Reported("promoteAppId"), Each("org.zoo"));
  EXPECT_THAT(Reported("adShowType"), Each("inter"));
  EXPECT_FALSE(PromoteUIManager::ShowInterstitial());
  EXPECT_TRUE(log.Has("INTERSTITIAL: failed to show interstitial <--- Not data or cached ready"));
}

TEST_F(Interstitials, AVideoPlaysThroughCountdownMuteSkipAndEndCard) {
  test::Ears ears;
  // The first Take throws away what was heard before, so the peak is that of the next 0.2 seconds
  // alone.
  const auto peak = [&] {
    ears.Take();
    Advance(0.2);
    return ears.TakePeak();
  };
  const auto panel = ShowVideo(test::SampleVideo(5));
  const auto player = panel->videoPanel;
  Advance(0.2);
  // 4.8 of the 5 seconds are left, and the countdown drops the fraction.
  EXPECT_EQ(player->timeText->text(), "4");
  EXPECT_EQ(player->gameDesc->text(), "Feed the lions");
  EXPECT_THAT(test::PixelAt({680, 300}), test::Near(test::kRed, 0.1f));
  // The app is silenced through the listener's volume, yet the video is heard, so its sound must
  // not depend on that volume.
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_GT(peak(), 0.03f);

  Tap(player->soundBtn);
  EXPECT_TRUE(IsShown(player->soundBtnMark));
  EXPECT_LT(peak(), 0.001f);
  Tap(player->soundBtn);
  EXPECT_GT(peak(), 0.03f);
  // 1.3 seconds have been played: 0.2 at the start, three peaks of 0.2 and two taps of 0.25. That
  // is too early for the skip button.
  EXPECT_FALSE(IsShown(player->skipBtn));

  // This tap opens the store while the video goes on. After it and the 1.2 seconds, 2.75 have been
  // played and 2.25 are left, hence "2".
  Tap(player->playText);
  Advance(1.2);
  EXPECT_EQ(player->timeText->text(), "2");
  EXPECT_THAT(test::PixelAt({680, 300}), test::Near(test::kBlue, 0.1f));
  Tap(player->skipBtn);
  ASSERT_TRUE(IsShown(panel->finalPanel));
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_LT(peak(), 0.001f);

  Tap(panel->finalPanel->playBtn);
  Tap(panel->finalPanel->closeBtn);
  EXPECT_FALSE(panel);
  // One from the tap during the video and one from the end card; closing opens none.
  EXPECT_THAT(OpenedLinks(), SizeIs(2));
  // The first "stop" comes with the end of the video, the second with the closing of the end card.
  EXPECT_THAT(notices, ElementsAre("start", "stop", "stop"));
  NextPass();
  EXPECT_THAT(Reported("actionType"), ElementsAre("show", "click", "click"));
  EXPECT_THAT(Reported("videoName"), Each("Trailer"));
}

TEST_F(Interstitials, AVideoThatMayNotBeSkippedEndsByItselfAndIsSilentInAMutedApp) {
  test::Ears ears;
  QVSound2D::SetMute(true);
  const auto panel = ShowVideo(test::SampleVideo(2), false);
  // 0.1 seconds before the end the countdown already reads 0, but the end card must wait for the
  // video to finish.
  Advance(1.9);
  EXPECT_EQ(panel->videoPanel->timeText->text(), "0");
  EXPECT_FALSE(IsShown(panel->videoPanel->skipBtn));
  EXPECT_FALSE(IsShown(panel->finalPanel));
  Advance(0.3);
  EXPECT_TRUE(IsShown(panel->finalPanel));
  EXPECT_THAT(notices, ElementsAre("start", "stop"));
  EXPECT_LT(ears.TakePeak(), 0.001f);
}

TEST_F(Interstitials, ABrokenVideoLeadsToTheEndCardAndGivesTheSoundBack) {
  // At 19 bytes the text is long enough to be cached, so the fault shows only when it is played.
  const auto panel = ShowVideo("this is not a video");
  ASSERT_TRUE(StepUntil([&] { return IsShown(panel->finalPanel); }));
  EXPECT_TRUE(log.Has(engine::LogType::Error, "Video Play Error===>100"));
  EXPECT_THAT(notices, ElementsAre("start", "fail", "stop"));
  EXPECT_EQ(AudioListener::volume(), 1);
  Step();
  Tap(panel->finalPanel->closeBtn);
  EXPECT_FALSE(panel);
}

TEST_F(Interstitials, AVideoThatCannotBePlayedIsFetchedAgainForTheNextShowing) {
  server.Serve("a.mp4", "this is not a video");
  // Both offers name the same URL and so share one cached file.
  Offer({Video("a.mp4"), Video("a.mp4")});
  StartClient();
  NextPass();
  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  const auto broken = engine::FindObjectOfType<InterstitialVideoPanel>();
  ASSERT_TRUE(StepUntil([&] { return IsShown(broken->finalPanel); }));
  EXPECT_TRUE(log.Has(engine::LogType::Error, "Video Play Error===>100"));
  // A failed playing deletes the file; otherwise the second offer would fail on the same bytes.
  EXPECT_FALSE(engine::io::FileExists(client()->GetVideoFullLocalPath(server.Url("a.mp4"))));
  Step();
  Tap(broken->finalPanel->closeBtn);

  server.Serve("a.mp4", test::SampleVideo(2));
  // The second offer has lost its file, so there is nothing to show until Settle has fetched it
  // again.
  EXPECT_FALSE(PromoteUIManager::ShowInterstitial());
  Settle();
  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  const auto panel = engine::FindObjectOfType<InterstitialVideoPanel>();
  Advance(1);
  EXPECT_FALSE(IsShown(panel->finalPanel));
  EXPECT_THAT(notices, ElementsAre("start", "fail", "stop", "stop", "start"));
  EXPECT_THAT(server.Requests("a.mp4"), SizeIs(2));
}

TEST_F(Interstitials, OfTheAppsOwnGetOneChanceInFour) {
  // Returns how many times the other network's ad has been asked for so far, not just in this
  // call.
  const auto showAds = [&](double draw) {
    engine::Random::SetSource([draw] { return draw; });
    PromoteUIManager::ShowAds(QVAdUtils::ChartboostLevel::LEVEL_RESUME);
    return phone().TextsOf(QVAdUtils::ACTION_VOID_SHOW_CHARTBOOST).size();
  };
  Offer({Picture("a.png")});
  StartClient();
  // Own interstitials get the draws below 0.25: 0.25 goes to the other network, while 0.24 shows
  // the app's own and leaves the count at 1.
  EXPECT_EQ(showAds(0.25), 1u);
  EXPECT_THAT(notices, IsEmpty());
  EXPECT_EQ(showAds(0.24), 1u);
  EXPECT_THAT(notices, ElementsAre("start"));
  // This draw would favour the app's own, but its only one is already on the screen, so the call
  // falls back to the other network.
  EXPECT_EQ(showAds(0), 2u);
}

TEST_F(Interstitials, AndBannersHideTheBigButtonsOnlyOnGooglePlay) {
  server.Serve(kIcons, R"({"act": 1, "data": {"appInfo": [{}]}})");
  for (const std::string channel : {"GOOGLE_PLAY", "DESKTOP"}) {
    Restart();
    SetChannel(channel);
    StartClient();
    PromoteUIManager::InitCallback();
    const bool isStrict = channel == "GOOGLE_PLAY";
    EXPECT_TRUE(PromoteUIManager::isMoreGameCanShow());

    test::SpawnPixelCamera();
    const auto button = InstantiateJson(R"({"components": [{"type": "RectTransform"}, {"type": "RawImage"},
        {"type": "MoreGameBigButton", "zh": "#", "en": "#"}]})");
    EXPECT_TRUE(button->activeSelf());
    QVUtils::events().OnBannerShow();
    EXPECT_EQ(button->activeSelf(), !isStrict);
    EXPECT_EQ(PromoteUIManager::isMoreGameCanShow(), !isStrict);
    QVUtils::events().OnInterstitialStart();
    // The banner goes while the interstitial is still up, so the button must stay hidden. It
    // returns only when neither is left, which a single flag shared by both would get wrong.
    QVUtils::events().OnBannerHide();
    EXPECT_EQ(button->activeSelf(), !isStrict);
    QVUtils::events().OnInterstitialStop();
    EXPECT_TRUE(button->activeSelf());
  }
}

}  // namespace
}  // namespace playpen
