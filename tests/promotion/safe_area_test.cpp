// The promotion screens keep their controls inside the part of the screen that no notch or rounded corner
// hides, on screens of every shape, in either orientation.

#include <fmt/core.h>

#include "engine/device/screen.h"
#include "foundation/server_settings.h"
#include "promotion/interstitial/interstitial_pic_panel.h"
#include "promotion/interstitial/interstitial_video_panel.h"
#include "promotion/mini_games/promotion_game_ui.h"
#include "promotion/more_games/native_ad_ui.h"
#include "promotion/more_games/promote_ui_script.h"
#include "promotion/promote_ui_manager.h"
#include "promotion_fixture.h"
#include "support/controls_on_screen.h"
#include "support/sample_video.h"
#include "support/touches.h"

namespace playpen {
namespace {

using testing::IsEmpty;

// The parameter is the screen's size in pixels, width first.
class PromotionSafeArea : public PromotionTest, public testing::WithParamInterface<Vector2> {
 protected:
  void PrepareRun() override {
    PromotionTest::PrepareRun();
    // The sizes at the end of the file are whole numbers, so the casts lose nothing.
    test::SetScreenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  }

  void Expect(const std::string& screen) {
    SCOPED_TRACE(fmt::format("{} on {}x{}", screen, GetParam().x, GetParam().y));
    const Rect safe = engine::Screen::safeArea();
    // A screen without controls would pass the next check without testing anything, so at least
    // one has to be found first.
    EXPECT_FALSE(test::ControlsOnScreen(safe).empty());
    EXPECT_THAT(test::ControlsOutside(safe), IsEmpty());
    test::SaveScreenshot(fmt::format("safe_{}_{}x{}", screen, GetParam().x, GetParam().y));
  }
};

TEST_P(PromotionSafeArea, HoldsEveryControlOfTheInterstitials) {
  server.Serve("a.png", Png(test::kGreen));
  server.Serve("a.mp4", test::SampleVideo(5));
  // The order matters: the first ShowInterstitial below has to find the video, and the one after
  // NextPass the picture.
  Offer({Video("a.mp4"), Picture("a.png")});
  StartClient();

  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  const auto video = engine::FindObjectOfType<InterstitialVideoPanel>();
  // This is past the 1.5 that the offer gives as videoJumpDelay, and the tap on the skip button
  // relies on that.
  Advance(3);
  Settle();
  Expect("video");
  test::Tap(video->videoPanel->skipBtn->rectTransform()->ScreenCenter());
  Advance(0.5);
  Settle();
  Expect("end_card");
  test::Tap(video->finalPanel->closeBtn->rectTransform()->ScreenCenter());
  Advance(0.5);
  // The reference turns false once its panel is destroyed. The test stops here if the panel is
  // still up, because its controls would be measured along with those of the next interstitial.
  ASSERT_FALSE(video);

  NextPass();
  ASSERT_TRUE(PromoteUIManager::ShowInterstitial());
  Advance(0.5);
  Settle();
  Expect("picture");
}

TEST_P(PromotionSafeArea, HoldsEveryControlOfTheMoreGamesScreens) {
  server.Serve("icon.png", Png(test::kGreen));
  server.Serve("getpromoinfo", Json()
                                   .Set("info", Json::Array().Add(Json()
                                                                      .Set("FilePath", server.Url("icon.png"))
                                                                      .Set("Description", "Zoo")
                                                                      .Set("Tag", 100)
                                                                      .Set("PromoUrl", "")))
                                   .Dump());
  // The list of games has a server setting of its own, which options.services does not stand in
  // for here.
  Servers().miniGamePromotionServer = server.address();
  // Neither Create call below is given a parent, so a canvas has to be in the scene before them.
  InstantiateJson(R"({"name": "UiRoot", "components": [{"type": "Canvas"}]})");
  Spawn<PromotionItemManager>();
  const auto list = PromotionGameUI::Create();
  // The icon's address is known only from the reply with the list, so its request may start after
  // the first wait has ended. The second call waits for that one.
  Settle();
  Settle();
  Advance(2.5);
  Expect("mini_games");
  // The list must go before the next check, which looks at the whole screen and would count its
  // controls as well.
  Destroy(list->gameObject());

  const auto panel = NativeAdUI::Create();
  Step();
  // The ad is a single string whose parts are joined by #, with the icon's address second to last,
  // so no part may contain that sign.
  panel->ShowNativeAd("ad7#-#Pop every bubble on the reef!#" + server.Url("icon.png") + "#Bubble Reef");
  Settle();
  Advance(2.5);
  Expect("native_ad");
}

// Three shapes, each upright and on its side. The last argument builds the test names, in which
// GoogleTest accepts only letters, digits and underscores. A size such as 768.5 would put a dot
// there.
INSTANTIATE_TEST_SUITE_P(InEveryShape, PromotionSafeArea,
                         testing::Values(Vector2(1080, 2400), Vector2(2400, 1080), Vector2(1536, 2048),
                                         Vector2(2048, 1536), Vector2(768, 1363), Vector2(1363, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace playpen
