// Opens every screen as a script does, in both orientations and languages. A missing asset or word is an
// error in the log, which fails the test. docs/screens.jpg is made of these pictures by
// scripts/contact-sheet.sh.

#include "engine/io/preferences.h"
#include "engine/scene/scene.h"
#include "foundation/settings.h"
#include "screen_test.h"
#include "screens/bonus/daily_bonus.h"
#include "screens/popups/redeem_code.h"
#include "support/lua.h"
#include "support/pixels.h"

namespace {

using namespace playpen;

// The first flag is landscape and the second Chinese. The base holds both as members, and the
// helpers here read them from there.
class Gallery : public test::ScreenTest, public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  // Done in the constructor, so that both are in place before ScreenTest::SetUp runs.
  Gallery() { std::tie(landscape, chinese) = GetParam(); }

  void SetUp() override {
    ScreenTest::SetUp();
    Settings()->Language = engine::Device::systemLanguage();
    // These globals last for the whole test. The calls in Popups and the function bonus below use
    // them by name.
    lua.Set("wide", landscape);
    lua.Set("canvas", canvas);
    // Lua allows a call with one literal string to drop its brackets, so art "Items/star" calls
    // the function art. The nil arguments in bonus stand for callbacks that are left out.
    lua.Run(R"(
      function art(name) return Resources.Load("Art/" .. name, Texture2D) end
      function nothing() end
      function bonus()
        local gifts = {art "Items/star", art "Items/balloons", art "Items/coins", art "Items/coin_bag", art "Items/chest"}
        return DailyBonusManager.Show(gifts, {art "Items/chest"}, {200}, "Popup", nil, nil, wide)
      end)");
    const auto scenery = Spawn<RawImage>(canvas->transform());
    scenery->SetTexture(Picture(landscape ? "Scenery/launch" : "Scenery/launch_portrait"));
    // Over the whole canvas, which is as many units high in portrait as the picture is pixels.
    scenery->rectTransform()->SetAnchorMin({0, 0});
    scenery->rectTransform()->SetAnchorMax({1, 1});
    scenery->rectTransform()->SetSizeDelta({0, 0});
  }

  /// Every text that shows must be on the screen, and whole.
  void Look(const std::string& name) {
    Step();
    const Rect screen = landscape ? Rect{0, 0, 1363, 768} : Rect{0, 0, 768, 1363};
    for (const Ref<Text>& label : engine::FindObjectsOfType<Text>()) {
      // An empty label draws nothing, so its place does not matter.
      if (label->text().empty()) continue;
      EXPECT_TRUE(screen.Contains(CenterOf(label))) << name << ": " << label->text();
      // Text that wraps may be wider than its box and still fit on several lines. Without wrapping
      // it has to fit on one: a text 130 wide in a box of 120 fails.
      if (!label->wrap()) {
        EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width)
            << name << ": " << label->text();
      }
    }
    test::SaveScreenshot(fmt::format("{}_{}_{}", landscape ? "wide" : "tall", chinese ? "zh" : "en", name));
  }

  void LookAtPopup(const std::string& name, const std::string& call, double seconds = 1) {
    // The popup is kept in a global because a later Run destroys it. The call must therefore give
    // something that has a gameObject, which is why redeem asks for a component and rate for a
    // transform.
    lua.Run("popup = " + call);
    Advance(seconds);
    Look(name);
    lua.Run("Object.Destroy(popup.gameObject)");
    // A frame passes so that the old popup is gone before the next one is opened and its texts are
    // measured.
    Step();
  }

  test::Lua lua;
};

TEST_P(Gallery, Popups) {
  LookAtPopup("gate", "ParentControlManager.Show(wide, nothing)");
  LookAtPopup("coins", "ClaimCoinManager.Show(wide, art 'Items/coins', 50, nothing, canvas)", 2.4);
  LookAtPopup("settings", "GameSettingManager.Show('p', 't', 'f', nothing, nil, nil, 'id', 'r', 'f', 'c')");
  // The callbacks and ids are left out here, which shows the panel with fewer entries.
  LookAtPopup("settings_few", "GameSettingManager.Show('p', 't', 'f')");
  LookAtPopup("notice",
              "ShowNotifyManager.Show(art 'Items/celebration', art 'Scenery/logo', art 'Items/five_stars')");
  LookAtPopup("photo",
              "ViewScreenPhotoManager.Show(art(wide and 'Scenery/launch' or 'Scenery/launch_portrait'),"
              "art 'Items/coin_small')");
  LookAtPopup("source", "LoadFromAlbumManager.Show(nothing, nothing)");
  LookAtPopup("redeem", "RedeemCodeManager.Show(wide, nothing):GetComponent(RedeemCodeScript)");
  // This prompt is a plain prefab without a Show function, so it is placed on the canvas by hand.
  // It also gets more time than the default of 1 before its picture is taken.
  LookAtPopup(
      "rate",
      "Object.Instantiate(Resources.Load('Screens/RatePrompt', GameObject), canvas.transform).transform", 4);
}

TEST_P(Gallery, Days) {
  // Day index 1 counts as claimed, so days[2] is the one that can be tapped below.
  engine::Preferences::SetInt(DailyBonus::C::BONUS_KEY, 1);
  const auto panel = lua.Eval<Ref<DailyBonus::DailyBonusMainScript>>("bonus()");
  Advance(5);
  Look("days");
  Touch(panel->days[2]);
  Advance(4.5);
  Look("days_claimed");
}

TEST_P(Gallery, Box) {
  // With index 4 all five days are claimed, so the panel opens with the box.
  engine::Preferences::SetInt(DailyBonus::C::BONUS_KEY, 4);
  const auto panel = lua.Eval<Ref<DailyBonus::DailyBonusMainScript>>("bonus()");
  Advance(5);
  Look("box");
  // Set before the box opens, so that the picture shows it with no video on offer.
  SetVideoReady(false);
  Touch(panel->boxAnim);
  Advance(3);
  Look("box_open");
}

TEST_P(Gallery, LaunchAndLoading) {
  const std::string suffix = landscape ? "" : "_Portrait";
  // Both settings are made before the load, so the scene has them from its first frame.
  Settings()->showHealthNotice = chinese;
  Settings()->showKestoGameCode = true;
  engine::Scenes::LoadNow(*engine::Resources::LoadScene("Launch" + suffix));
  // The progress goes to 0.6 only, short of the end, so the picture shows a launch that is still
  // under way.
  lua.Run("GameObject.Find('LaunchScreen'):GetComponent(LaunchSceneScript):ProgressTo(0.6)");
  Advance(1.7);
  Look("launch");

  lua.Run(fmt::format("LoadingSceneScript.Load('Launch', 'Loading{}', 5)", suffix));
  Advance(1);
  Look("loading");
}

TEST_P(Gallery, Splash) {
  // The scenery from SetUp hangs on this canvas and goes with it, which leaves the splash alone in
  // the picture.
  Destroy(canvas->gameObject());
  InstantiateResource("Screens/HealthSplash");
  Look("splash");
}

// Combine runs each test four times, once for each pair of orientation and language.
INSTANTIATE_TEST_SUITE_P(Screens, Gallery, testing::Combine(testing::Bool(), testing::Bool()));

}  // namespace
