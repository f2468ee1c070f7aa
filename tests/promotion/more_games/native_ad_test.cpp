/*
 * Drives the panel that shows a native ad above or beside a strip of mini games, from the message
 * that describes the ad to the reports sent to the phone. A test opens the panel, with or without
 * a list of games, passes it an ad as one string, and waits while the picture is fetched from the
 * test server. Waiting for downloads takes no game time, so delays such as that of the close
 * button are tested by advancing the clock explicitly.
 */
#include <set>

#include "engine/io/preferences.h"
#include "more_games_fixture.h"
#include "promotion/more_games/native_ad_ui.h"
#include "support/lua.h"

namespace playpen {
namespace {

using testing::ElementsAre;

class NativeAd : public MoreGamesTest {
 protected:
  void Open() {
    panel = NativeAdUI::Create();
    Step();
  }

  /// With a holder, and a server that lists three games.
  void OpenWithGames() {
    std::vector<std::string> entries;
    // Naming std::pair for the first entry settles the type for the two that follow in bare
    // braces.
    for (const auto& [id, name] :
         {std::pair{"rocket", "Rocket Pip"}, {"fish", "泡泡珊瑚礁"}, {"cupcake", "Cupcake Cafe"}}) {
      entries.push_back(
          fmt::format(R"({{"FilePath": "{}", "Description": "{}", "Tag": "{}", "PromoUrl": ""}})",
                      Media(id + std::string("_icon")), name, id));
    }
    server.Serve("getpromoinfo", R"({"info": [)" + engine::text::Join(entries, ",") + "]}");
    const auto holder = Spawn<PromotionItemManager>();
    Open();
    WaitFor([&] { return holder->DownloadIconCount == 3; });
  }

  // The message has five fields divided by '#': the id "ad7", a dash, the description, the
  // picture's address and the title. An address that itself had a '#' would shift the fields.
  void ShowAd(const std::string& pictureUrl) {
    panel->ShowNativeAd("ad7#-#Swim with the fish and pop every bubble on the reef!#" + pictureUrl +
                        "#Bubble Reef");
  }

  Ref<Transform> Part(const std::string& path) const { return panel->transform()->Find(path); }
  // A part counts as shown only if its parents are active too, so hiding "Bottom" hides the whole
  // ad.
  bool IsShown(const std::string& path) const { return Part(path)->gameObject()->activeInHierarchy(); }
  // Empty until a first picture has been loaded, which is what the tests wait for.
  Ref<engine::Texture> picture() const {
    return Part("Bottom/Ad/ImageAd")->GetComponent<engine::RawImage>()->texture();
  }

  Ref<NativeAdUI> panel;
};

TEST_F(NativeAd, ShowsAnAdAndTheStripAndReportsTaps) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    RestartWith(look);
    if (look.height > look.width) {
      const auto scaler = canvas->GetComponent<engine::CanvasScaler>();
      scaler->SetReferenceResolution({768, 1363});
      scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    }
    OpenWithGames();
    EXPECT_FALSE(IsShown("Bottom"));
    ShowAd(Media("fish_picture"));
    WaitFor([&] { return !!picture(); });
    EXPECT_EQ(Part("Bottom/Ad/ImageTitle/TextTitle")->GetComponent<engine::Text>()->text(), "Bubble Reef");
    EXPECT_FALSE(IsShown("Top/BtnNavigateToRandomGame"));
    test::SaveScreenshot(std::string("native_ad_") + look.name);

    TapOn(Part("Top/BtnMore"));
    // Gives the strip time to open, since its items are tapped next.
    Advance(0.6);
    EXPECT_FALSE(IsShown("Top/BtnMore"));
    test::SaveScreenshot(std::string("native_strip_") + look.name);
    // Index 1 is the second game of the list, whose tag is "fish".
    TapOn(panel->GetComponentsInChildren<PromotionGameItem>().at(1)->rawImage);
    EXPECT_THAT(phone().TextsOf(ACTION_VOID_TO_MINIGAME), ElementsAre("fish"));

    TapOn(Part("Bottom/Ad/BtnInstall"));
    TapOn(Part("Bottom/Ad/ImageAd"));
    TapOn(Part("Top/BtnClose"));
    EXPECT_FALSE(NativeAdUI::Instance());
    EXPECT_THAT(phone().TextsOf(ACTION_VOID_REPORT_NATIVE_AD_SHOW), ElementsAre("ad7"));
    // The install button and the picture each report a click, while the ad was reported as shown
    // just once.
    EXPECT_THAT(phone().TextsOf(ACTION_VOID_REPORT_NATIVE_AD_CLICK), ElementsAre("ad7", "ad7"));
    EXPECT_EQ(phone().TextsOf(_ACTION_VOID_HIDE_ADS).size(), 3u);
  }
}

TEST_F(NativeAd, TheRandomGameCanBeAnyEntry) {
  OpenWithGames();
  TapOn(Part("Top/BtnMore"));
  // If each game is equally likely, the chance that 30 draws miss one is about 3 * (2/3)^30, or
  // less than 2 in 100,000.
  for (int tap = 0; tap < 30; ++tap) TapOn(Part("Top/BtnNavigateToRandomGame"));
  const auto opened = phone().TextsOf(ACTION_VOID_TO_MINIGAME);
  EXPECT_EQ(opened.size(), 30u);
  // The set drops repeats and sorts the tags, hence the alphabetical order here.
  EXPECT_THAT(std::set(opened.begin(), opened.end()), ElementsAre("cupcake", "fish", "rocket"));
}

TEST_F(NativeAd, CountsEachDaysAdsButNotTheRefusedOnes) {
  engine::Calendar::Set({2024, 3, 7, 12});
  Open();
  panel->ShowNativeAd("");
  // Four fields, one short of what an ad needs. Neither this nor the call before it may count
  // towards the day.
  panel->ShowNativeAd("id#-#description#picture");
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "five fields"));
  EXPECT_FALSE(IsShown("Bottom"));

  ShowAd(Media("fish_picture"));
  ShowAd(Media("fish_picture"));
  // The date is part of the key, so a new day begins with a count of its own and nothing has to be
  // reset.
  EXPECT_EQ(engine::Preferences::GetInt("OppoNativeAdDailyDisplayCount2024-03-07"), 2);
  engine::Calendar::Set({2024, 3, 8, 12});
  ShowAd(Media("fish_picture"));
  EXPECT_EQ(NativeAdUI::GetOppoNativeAdDailyDisplayCount(), 1);
  EXPECT_EQ(NativeAdUI::Time_Last_InsertAds().day, 8);
}

TEST_F(NativeAd, AsksFourTimesForAPictureButOnceForAMissingOne) {
  Open();
  // One pixel narrower than the 64 that is accepted below, so it arrives intact and is still
  // refused.
  const std::string narrow = test::PlainTexture(test::kRed, 63)->EncodeToPNG();
  server.Serve("late.png", test::PlainTexture(test::kRed, 64)->EncodeToPNG())
      .FailWith(500)
      .HangUp()
      .FailWith(200, narrow);
  ShowAd(server.Url("late.png"));
  WaitFor([&] { return !!picture(); });
  EXPECT_EQ(picture()->width(), 64);
  EXPECT_EQ(log.Count("late.png    Error: \n"), 2);
  EXPECT_TRUE(log.Has("late.png    round:3"));
  // Three bad replies and the good one: the fourth request is the last that would have been made.
  EXPECT_EQ(server.Requests("late.png").size(), 4u);

  ShowAd(server.Url("missing.png"));
  WaitFor([&] { return log.Has("missing.png    Error: 404"); });
  EXPECT_TRUE(log.Has("missing.png    Error: \n"));
  // A 404 ends the attempts at once, so no further round is logged.
  EXPECT_FALSE(log.Has("missing.png    round"));

  // One of too many pixels counts as none, and is refused from its header.
  server.Serve("never.png", narrow)
      .FailWith(200, narrow)
      .FailWith(200, engine::EncodePng(engine::Picture(2049, 2048)))
      .FailWith(200, narrow)
      .FailWith(503);
  // All four attempts get something unusable: too narrow, too large, too narrow again, and a 503.
  ShowAd(server.Url("never.png"));
  WaitFor([&] { return log.Has("never.png    Error"); });
  EXPECT_FALSE(log.Has("round:4"));
  // This is still the picture of "late.png", because a failed download leaves the earlier one in
  // place.
  EXPECT_EQ(picture()->width(), 64);
  EXPECT_EQ(
      log.Count("Cannot load an image from " + server.Url("never.png") + ": the picture has 2049 x 2048"), 1);
}

TEST_F(NativeAd, ScriptsReachItByMessage) {
  test::Lua lua;
  lua.Set("canvas", canvas);
  lua.Run(R"(
    local panel = QVUtils.InstantiatePrefab("UI/Prefab/NativeAd", canvas)
    panel:AddComponent("NativeAdUI")
    panel:SendMessage("ShowNativeAd", "ad9#-#words#)" +
          Media("fish_picture") + R"(#title"))");
  EXPECT_THAT(phone().TextsOf(ACTION_VOID_REPORT_NATIVE_AD_SHOW), ElementsAre("ad9"));
}

TEST_F(NativeAd, HoldsBackItsCloseButtonForTwoSeconds) {
  Open();
  panel->DelayShow();
  // At 1.9 seconds the button is still hidden, and at 2.1 it is back.
  Advance(1.9);
  EXPECT_FALSE(IsShown("Top/BtnClose"));
  Advance(0.2);
  EXPECT_TRUE(IsShown("Top/BtnClose"));
}

}  // namespace
}  // namespace playpen
