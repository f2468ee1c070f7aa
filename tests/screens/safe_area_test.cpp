// Every control of the common screens lies inside the part of the screen that no notch or rounded corner
// hides, on screens of every shape, in either orientation.

#include <fmt/core.h>

#include "engine/device/screen.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widget_root.h"
#include "foundation/settings.h"
#include "screen_test.h"
#include "screens/bonus/daily_bonus.h"
#include "screens/loading_scene.h"
#include "screens/popups/claim_coin.h"
#include "screens/popups/game_setting_panel.h"
#include "screens/popups/load_from_album.h"
#include "screens/popups/parent_control.h"
#include "screens/popups/redeem_code.h"
#include "screens/popups/show_notify.h"
#include "screens/popups/view_screen_photo.h"
#include "support/controls_on_screen.h"
#include "support/pixels.h"

namespace {

using namespace playpen;
using testing::IsEmpty;

// Runs each test once per screen size; the parameter is that size in pixels.
class SafeArea : public test::ScreenTest, public testing::WithParamInterface<Vector2> {
 protected:
  void PrepareRun() override {
    // Comes before the base class's part, which sizes the screen from what is set here. It also
    // settles `landscape`, which the tests hand to the popups: 1080 x 2400 makes it false.
    UseScreen(GetParam());
    ScreenTest::PrepareRun();
  }

  std::string Shape() const { return fmt::format("{}x{}", GetParam().x, GetParam().y); }

  /// Every control that shows now keeps inside the safe area, and there is at least one.
  void Expect(const std::string& screen) {
    // Names the screen and the shape in a failure, since the same two checks serve them all.
    SCOPED_TRACE(fmt::format("{} on {}", screen, Shape()));
    const Rect safe = engine::Screen::safeArea();
    // Without this, a screen that failed to open would pass the next check, having no control
    // outside.
    EXPECT_FALSE(test::ControlsOnScreen(safe).empty());
    EXPECT_THAT(test::ControlsOutside(safe), IsEmpty());
    test::SaveScreenshot(fmt::format("safe_{}_{}", screen, Shape()));
  }
};

TEST_P(SafeArea, HoldsEveryControlOfThePopups) {
  // Functions rather than popups, so that each one opens only when its turn comes. They return a
  // Component because the managers return different types; the redeem code's gives a game object,
  // hence its transform.
  const std::vector<std::pair<std::string, std::function<Ref<Component>()>>> popups = {
      {"gate", [&] { return ParentControlManager::Show(landscape, nullptr, canvas, nullptr); }},
      {"coins",
       [&] {
         return ClaimCoinManager::Show(landscape, Picture("Items/coins"), 50, nullptr, canvas, nullptr);
       }},
      {"settings",
       [&] {
         // The next entry opens the same panel without this callback, so it is measured both with
         // and without one.
         return GameSettingManager::Show(
             "p", "t", "f", [] {}, nullptr, canvas, "id", "r", "f", "c");
       }},
      {"settings_few",
       [&] { return GameSettingManager::Show("p", "t", "f", nullptr, nullptr, canvas, "", "", "", ""); }},
      {"redeem", [&] { return RedeemCodeManager::Show(landscape, nullptr, canvas, nullptr)->transform(); }},
      {"notice",
       [&] {
         return ShowNotifyManager::Show(
             Picture("Items/gift"), nullptr, nullptr, [] {}, canvas, nullptr);
       }},
      {"photo",
       [&] {
         return ViewScreenPhotoManager::Show(
             Picture(landscape ? "Scenery/launch" : "Scenery/launch_portrait"), Picture("Items/coin_small"),
             nullptr, nullptr, nullptr, nullptr, canvas, nullptr);
       }},
      {"chooser", [&] { return LoadFromAlbumManager::Show([] {}, [] {}, nullptr, canvas, nullptr); }}};
  for (const auto& [name, show] : popups) {
    const auto popup = show();
    // Until the coin offer's decline has grown in.
    Advance(2.4);
    Expect(name);
    // A popup left in place would be counted in the next check, which looks at every control on
    // the screen.
    Destroy(popup->gameObject());
    Step();
  }
}

TEST_P(SafeArea, HoldsEveryControlOfTheDailyBonus) {
  // On the first day, and once the five days are claimed.
  for (const bool days : {true, false}) {
    if (!days) {
      // The day moves on before the restart, because preparing the new run sets the calendar from
      // `today`.
      today = today.AddDays(1);
      Restart();
      engine::Preferences::SetInt(DailyBonus::C::BONUS_KEY, 4);
    }
    std::vector<Ref<Texture>> gifts;
    for (const char* name : {"star", "balloons", "coins", "coin_bag", "chest"})
      gifts.push_back(Picture(std::string("Items/") + name));
    // The box gets lists of its own, here one picture and one amount; gifts[4] is the chest, the
    // last of the five.
    const auto panel =
        DailyBonus::DailyBonusManager::Show(gifts, std::vector{gifts[4]}, std::vector{200}, "Popup", nullptr,
                                            nullptr, landscape, nullptr, nullptr);
    ASSERT_TRUE(panel);
    Advance(5);
    Expect(days ? "days" : "box");
    // Both sides are turned into a Component reference, as a conditional needs one common type.
    Touch(days ? Ref<Component>(panel->days[0]) : Ref<Component>(panel->boxAnim));
    Advance(4.5);
    Expect(days ? "days_claimed" : "box_open");
  }
}

TEST_P(SafeArea, HoldsTheRatePromptsAndTheLaunchAndLoadingScenes) {
  const auto prompt = InstantiateResource("Screens/RatePrompt", canvas->transform());
  Advance(0.5);
  Expect("rate");
  Destroy(prompt);
  // Under a widget root that is as high as a game's, which shows at least 1024 units across.
  const auto root = InstantiateResource("Prefabs/UIRoot");
  // At 1080 x 2400, 1024 * 2400 / 1080 is 2275.6, rounded up to 2276, which leaves 1024.2 units
  // across; rounding down would leave 1023.75. At 2400 x 1080 the result is only 461, so 768
  // applies.
  root->GetComponent<engine::WidgetRoot>()->SetHeight(
      std::max(768, static_cast<int>(std::ceil(1024 * GetParam().y / GetParam().x))));
  const auto widgetPrompt = InstantiateResource("Screens/WidgetRatePrompt", root->transform());
  Advance(0.5);
  Expect("widget_rate");
  Destroy(widgetPrompt);
  Step();
  const std::string suffix = landscape ? "" : "_Portrait";
  engine::Scenes::LoadNow(*engine::Resources::LoadScene("Launch" + suffix));
  for (const std::string scene : {"Launch", "Loading"}) {
    // The transition has to last 5 s, so the loading scene is still up when it is measured 1 s
    // later.
    if (scene == "Loading") LoadingSceneScript::Load("Launch" + suffix, "Loading" + suffix, 5);
    Advance(1);
    SCOPED_TRACE(scene + " on " + Shape());
    // Checked without Expect, which demands at least one control; a scene that shows none passes
    // here.
    EXPECT_THAT(test::ControlsOutside(engine::Screen::safeArea()), IsEmpty());
    test::SaveScreenshot(fmt::format("safe_{}_{}", scene, Shape()));
  }
}

// Three shapes, each upright and on its side. GoogleTest accepts only letters, digits and
// underscores in these names, and they must differ, so a size such as 1080x2400 serves as it is.
INSTANTIATE_TEST_SUITE_P(InEveryShape, SafeArea,
                         testing::Values(Vector2(1080, 2400), Vector2(2400, 1080), Vector2(1536, 2048),
                                         Vector2(2048, 1536), Vector2(768, 1363), Vector2(1363, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
