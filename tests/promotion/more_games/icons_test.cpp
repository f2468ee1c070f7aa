/*
 * Checks the icons and buttons that lead to the dialog with more games, in both the canvas and the
 * widget UI. Promotion data comes from a test server or straight from the client's cache, prefabs
 * are placed on the screen and tapped, and the outcome is read from the messages the phone
 * received. Several behaviours depend on the frame count or on elapsed time, so the tests steer
 * both: they step to a chosen frame, or advance the clock by set amounts.
 */
#include "engine/asset/resources.h"
#include "more_games_fixture.h"
#include "promotion/more_games/embedded_icon.h"
#include "promotion/more_games/icon_script.h"
#include "promotion/more_games/more_game_button_script.h"
#include "screens/popups/parent_control.h"
#include "shell/bridge/native_bridge.h"
#include "support/lua.h"
#include "support/widget_ui.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests tell the downloaded or cached icon from the default one by this width.
constexpr int kPromotedIconWidth = 192;

class MoreGamesIcon : public MoreGamesTest {
 protected:
  // Returns only when the entry data is ready. An icon placed without this call meets a client
  // with no data, which several tests use on purpose.
  void Promote() {
    server.Serve("promote_app/more/icon_info/v1", fmt::format(R"({{"act": 1, "data": {{"appInfo": [
      {{"markType": "ad", "roundAngle": 28, "lowIconUrl": "{}", "appLaunchUrl": "market://rocket"}}]}}}})",
                                                              Media("rocket_icon")));
    WaitFor([] { return PromoteManager::Instance()->IsEntryDataReady(); });
  }

  /// At a place in UI units from the middle of the screen.
  Ref<GameObject> Place(const std::string& name, Vector2 position = {}) {
    // Names that start with "Widget" go below a root of their own, which is made at the first need
    // and then shared. The others go on the fixture's canvas.
    const bool isWidget = name.starts_with("Widget");
    if (isWidget && !widgets) widgets = InstantiateResource("Prefabs/UIRoot");
    const auto object = InstantiateResource("moregame/" + name, (isWidget ? widgets : canvas)->transform());
    object->transform()->SetLocalPosition({position, 0});
    Step(2);
    return object;
  }

  // Stops one frame past a multiple, so that the multiple itself has gone by: with 60 it ends at
  // frame 61, 121 and so on. At least one frame is run, so a call at frame 61 goes on to 121. The
  // argument must be greater than 1, since no count leaves a remainder of 1 otherwise.
  void StepToMultipleOf(int frames) {
    do Step();
    while (Time::frameCount() % frames != 1);
  }

  static void TapMiddle() { test::Tap(test::OnScreen({0, 0})); }
  std::size_t dialogs() { return phone().TextsOf(_ACTION_VOID_MOREGAME_SHOW_DIALOG).size(); }

  Ref<GameObject> widgets;
};

/// What holds for the icons of both UI systems.
class EitherIcon : public MoreGamesIcon, public testing::WithParamInterface<const char*> {};
// The parameter is the prefab's name, from which Place() also picks the UI system.
INSTANTIATE_TEST_SUITE_P(, EitherIcon, testing::Values("Icon", "WidgetIcon"));

TEST_P(EitherIcon, OpensTheDialogOnceInSixtyFramesAndReportsClicksOnlyWithData) {
  Place(GetParam());
  // Starting just after a multiple of 60 keeps both taps inside one span, where the second must be
  // ignored.
  StepToMultipleOf(60);
  TapMiddle();
  TapMiddle();
  EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_SHOW_DIALOG), ElementsAre(","));
  EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_BUTTON_CLICK), IsEmpty());
  EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_BUTTON_SHOW), ElementsAre("moregame_butt_game_own"));

  Restart();
  Promote();
  Place(GetParam());
  // Here a multiple of 60 passes before each tap, so both taps count, and with data both are
  // reported.
  for (int tap = 0; tap < 2; ++tap) {
    StepToMultipleOf(60);
    TapMiddle();
  }
  EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_BUTTON_CLICK),
              ElementsAre("moregame_butt_game_own", "moregame_butt_game_own"));
}

TEST_P(EitherIcon, OpensNothingUntilTheParentalGateIsPassed) {
  Promote();
  Settings()->IsParentControlEnable = true;
  Place(GetParam());
  TapMiddle();
  Advance(3);
  const auto gate = engine::FindObjectOfType<ParentControlScript>();
  ASSERT_TRUE(gate);
  test::SaveScreenshot(std::string("gate_over_") + GetParam());
  // A failed answer opens nothing, yet the same gate still accepts the right answer afterwards.
  gate->OnValidated(false);
  EXPECT_EQ(dialogs(), 0u);
  gate->OnValidated(true);
  EXPECT_EQ(dialogs(), 1u);
}

TEST_F(MoreGamesIcon, TakesNoDragForATap) {
  Place("Icon");
  // The drag starts on the icon and is only 30 pixels long. The tap that follows shows that the
  // drag left nothing behind to block it.
  test::Drag(test::OnScreen({0, 0}), test::OnScreen({30, 0}));
  EXPECT_EQ(dialogs(), 0u);
  TapMiddle();
  EXPECT_EQ(dialogs(), 1u);
}

TEST_F(MoreGamesIcon, ReplacesAPlainImageAndDownloadsThePromotedIcon) {
  server.At("media/rocket_icon.png").FailWith(404);  // The client's own download, which it never repeats.
  Promote();
  // The queued 404 must be spent on the client's own request before the icon exists, or the icon's
  // download could receive it instead.
  WaitFor([&] { return log.Has("rocket_icon.png"); });
  const auto icon = Spawn<RawImage>(canvas->transform())->gameObject();
  icon->AddComponent<EmbededMoreGameScript>();
  Step();
  // The picture is replaced, not joined by a second one: one RawImage remains, and a WebImage is
  // found on the same object.
  ASSERT_EQ(icon->GetComponents<RawImage>().size(), 1u);
  test::StepUntilReal(
      [&] { return icon->GetComponent<WebImage>()->texture()->width() == kPromotedIconWidth; });
  // The icon's download also becomes available from the manager under the same address.
  EXPECT_TRUE(PromoteManager::Instance()->GetTexture(Media("rocket_icon")));
  EXPECT_FALSE(icon->transform()->Find("AdCornerMark"));
}

TEST_F(MoreGamesIcon, AmongWidgetsChangesToACachedIconAtTheSixHundredthFrame) {
  // With each request failing, the picture can come only from the Cache() call further down.
  server.At("media/rocket_icon.png").FailWith(404).Always();
  Promote();
  const auto picture = Place("WidgetIcon")->transform()->Find("Icon")->GetComponent<engine::TextureWidget>();
  // The first check finds nothing cached and keeps the default icon. The second, 600 frames later,
  // picks up the cached one.
  StepToMultipleOf(600);
  EXPECT_EQ(picture->mainTexture(), PromoteManager::Instance()->defaultIcon());
  Cache("rocket_icon");
  StepToMultipleOf(600);
  EXPECT_EQ(picture->mainTexture()->width(), kPromotedIconWidth);
}

TEST_F(MoreGamesIcon, AllEntriesSpeakTheLanguage) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    RestartWith(look);
    Promote();
    Cache("rocket_icon");
    const auto mark = Place("Icon", {-90, 110})->transform()->Find("AdCornerMark")->GetComponent<RawImage>();
    EXPECT_EQ(mark->texture(), engine::Resources::Load<engine::Texture2D>(look.isChinese ? "adcn" : "ad"));
    // The mark is 56 wide and keeps a 72 to 40 shape, which makes it about 31.1 high.
    EXPECT_THAT(mark->rectTransform()->sizeDelta(), test::Near(Vector2(56, 56 * 40 / 72.f)));
    Place("WidgetIcon", {-90, -110});
    for (const auto& button : {Place("BigButton", {90, 110}), Place("WidgetBigButton", {90, -110})}) {
      EXPECT_EQ(button->transform()->Find("zh")->gameObject()->activeSelf(), look.isChinese);
      EXPECT_EQ(button->transform()->Find("en")->gameObject()->activeSelf(), !look.isChinese);
    }
    test::SaveScreenshot(std::string("icons_") + look.name);

    // This is where the widget version of the big button stands; the four entries have a corner
    // each so that none covers another.
    test::Tap(test::OnScreen({90, -110}));
    // One click for each look shows that the phone's record begins anew with the restart.
    EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_BUTTON_CLICK), ElementsAre("moregame_butt_main_entry"));
  }
}

TEST_F(MoreGamesIcon, TheBigButtonAnnouncesItsLifeAndIsFoundOnlyWhollyOnScreen) {
  std::string events;
  QVUtils::events().OnMoreGameShow = [&] { events += '+'; };
  QVUtils::events().OnMoreGameHide = [&] { events += '-'; };
  const auto button = Place("BigButton");
  // Its centre is 350 units above the middle, so part of it lies beyond the edge and it must be
  // missing from the visible ones.
  const auto cutOff = Place("BigButton", {0, 350});
  const auto icon = Place("Icon", {300, 0});
  EXPECT_THAT(EmbededMoreGameScript::GetAllVisibleBigMoreGame(),
              ElementsAre(button->GetComponent<MoreGameBigButton>()));
  EXPECT_THAT(EmbededMoreGameScript::GetAllVisibleScripts(),
              ElementsAre(icon->GetComponent<EmbededMoreGameScript>()));
  TapMiddle();
  EXPECT_EQ(dialogs(), 1u);

  // Both buttons go with the canvas, which brings the two hide events while the string they write
  // to still exists.
  Destroy(canvas);
  Step();
  EXPECT_EQ(events, "++--");
}

TEST_F(MoreGamesIcon, TheWidgetsBigButtonIsHiddenWithoutGames) {
  // Promote() was not called, so there are no games to offer.
  EXPECT_FALSE(Place("WidgetBigButton")->GetComponentInChildren<engine::TextureWidget>());
  EXPECT_THAT(phone().TextsOf(_ACTION_VOID_MOREGAME_BUTTON_SHOW), IsEmpty());
}

TEST_F(MoreGamesIcon, CrossFadesEveryThreeSecondsAndSkipsUnnamedPictures) {
  const auto next = New<DisplayModel>();
  // The supplier below returns this same model each time, so changing it here decides what the
  // next change will show.
  const auto offer = [&](const Color& color, const std::string& name) {
    next->icon = test::PlainTexture(color);
    next->icon->SetName(name);
  };
  const auto shown = [] { return test::PixelAt(test::OnScreen({0, 0})); };
  offer(test::kGreen, "green");
  next->isNew = true;
  const auto icon =
      InstantiateResource("moregame/FadingIcon", canvas->transform())->GetComponent<IconScript>();
  icon->SetAction([next] { return next; }, test::PlainTexture(test::kRed));

  Advance(0.5);
  // The first fade starts at once and is half done after 0.5 seconds, which mixes red and green
  // equally.
  EXPECT_THAT(shown(), test::Near(Color(0.5f, 0.5f, 0, 1), 0.05f));
  EXPECT_TRUE(icon->newIcon->gameObject()->activeSelf());
  offer(test::kBlue, "");
  // At 4.5 seconds the change due at 3 has been passed over, because the picture on offer has no
  // name.
  Advance(4);
  EXPECT_THAT(shown(), test::Near(test::kGreen));
  offer(test::kBlue, "blue");
  next->isNew = false;
  // At 7.5 seconds the change due at 6 has taken place and its fade is over.
  Advance(3);
  EXPECT_THAT(shown(), test::Near(test::kBlue));
  EXPECT_FALSE(icon->newIcon->gameObject()->activeSelf());
}

TEST_F(MoreGamesIcon, CrossFadingLetsGoOfThePicturesThatHaveFadedOut) {
  Promote();
  Cache("rocket_icon");  // Each change decodes the cached file into a texture of its own.
  const auto icon =
      InstantiateResource("moregame/FadingIcon", canvas->transform())->GetComponent<IconScript>();
  icon->SetAction([] { return PromoteManager::Instance()->GetRandomIcon(false); },
                  PromoteManager::Instance()->defaultIcon());
  const auto textures = [] { return engine::CountLiveObjects(engine::ClassOf<engine::Texture2D>()); };
  // Two changes go by before counting, so that the count already includes what a running
  // cross-fade holds.
  Advance(2 * IconScript::INTERVAL + 1);
  const std::size_t shown = textures();
  Advance(5 * IconScript::INTERVAL);
  // Five further changes decode five further textures. The count stays the same only if as many
  // are released.
  EXPECT_EQ(textures(), shown);
  EXPECT_EQ(icon->GetComponent<RawImage>()->texture()->width(), kPromotedIconWidth);
}

TEST_F(MoreGamesIcon, ScriptsCanPlaceTheIconAndWorkTheButton) {
  test::Lua lua;
  // The script uses the canvas as a global, so it has to be set before the script runs.
  lua.Set("canvas", canvas);
  lua.Run(R"(
    QVUtils.InstantiatePrefab("moregame/Icon", canvas)
    button = QVUtils.InstantiatePrefab("MoreGameButton", canvas):GetComponent("MoreGameButtonScript")
    button.OnClick = function() button:Hide() end
    button:Show(nil).DefaultURL = "https://example.invalid")");
  Step();
  TapMiddle();
  EXPECT_EQ(dialogs(), 1u);
  // The function takes no argument and reaches the button through the script's global variable,
  // which outlives the first run.
  lua.Run("button.OnClick()");
  EXPECT_EQ(lua.Text("button.gameObject.activeSelf"), "false");
}

}  // namespace
}  // namespace playpen
