/*
 * Checks how the summary of the games is loaded, filtered and handed to scripts, and how the local
 * catalogue of game states and pictures copes with restarts and bad files. A summary test places
 * an answer on the local server or in a stored copy, loads it and reads "otherinfo", which names
 * the source that won; tests of the parsing alone pass their text straight to HandleJson. The
 * model is one shared instance, so a load clears it first. A catalogue test writes its files below
 * the run's folder before it first asks for the instance.
 */
#include "content/catalogue/game_path.h"
#include "content/catalogue/local_game_state_info.h"
#include "content/catalogue/summary_model.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "engine/render/texture.h"
#include "foundation/server_settings.h"
#include "foundation/settings.h"
#include "shell/bridge/native_actions.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/real_time.h"
#include "support/test_server.h"

namespace playpen {
namespace {

namespace io = engine::io;
namespace Preferences = engine::Preferences;

// The origin goes into the JSON unescaped, so it must hold no quote or backslash:
// SummaryOf("server") gives {"otherinfo": "server"}.
std::string SummaryOf(const std::string& origin) {
  return R"({"otherinfo": ")" + origin + R"("})";
}

class SummaryThreaded : public test::AppTest {
 protected:
  void PrepareRun() override {
    AppTest::PrepareRun();
    Settings()->IsUsingServer = true;
    Servers().contentServer = Servers().developmentContentServer = server.address();
  }

  /// Where the summary came from.
  std::string Load(const std::string& app = "host") {
    // Clearing both keeps the result of an earlier load from passing for this one. A load that
    // finds no usable source must still finish, and leaves the instance null.
    SummaryModel::Instance() = nullptr;
    SummaryModel::isLoadFinish() = false;
    test::StepUntilDone(Start(SummaryModel::Load(app)));
    EXPECT_TRUE(SummaryModel::isLoadFinish());
    return SummaryModel::Instance() ? SummaryModel::Instance()->otherinfo : "nowhere";
  }

  test::TestServer server;
};

TEST_F(SummaryThreaded, AsksWithEscapedValuesAndStoresTheAnswerByLanguage) {
  server.Serve("summary", SummaryOf("server"));
  Settings()->Language = engine::SystemLanguage::ChineseTraditional;
  phone().SetAnswer(QVUtils::ACTION_RETSTR_GET_THISAPP_VERSION_NAME, "1.0 #2");

  EXPECT_EQ(Load("a&t=0"), "server");
  // The "&" and "=" of the app's name and the space and "#" of the version arrive as %26, %3D, %20
  // and %23, so "a&t=0" cannot pass for a second parameter "t".
  EXPECT_EQ(server.Requests().at(0).query,
            "p=android&a=a%26t%3D0&lang=chinese&channel=DESKTOP&v=1.0%20%232&t=1");
  EXPECT_EQ(Preferences::GetString("summaryJson_zh"), SummaryOf("server"));
}

TEST_F(SummaryThreaded, ABadAnswerLeavesTheStoredOneInForce) {
  server.Serve("summary", SummaryOf("first"));
  Load();
  // One fault is used up by each load, so four loads fall back to the stored first answer and the
  // fifth gets the second one whole.
  server.Serve("summary", SummaryOf("second"))
      .FailWith(500, SummaryOf("error page"))
      .FailWith(200, "<html>")
      .FailWith(200, "null")
      .DropAfter(5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Load(), "first");
  EXPECT_EQ(log.TakeErrors().size(), 3u);
  EXPECT_EQ(Load(), "second");
}

TEST_F(SummaryThreaded, PlainHttpToAnotherMachineIsRefused) {
  // Names under .invalid never resolve, so the mention of HTTPS in the error shows that the
  // redirect was refused for its scheme and not for a failed lookup.
  server.Serve("summary", SummaryOf("server")).RedirectTo("http://content.playpen.invalid/summary");
  EXPECT_EQ(Load(), "nowhere");
  EXPECT_THAT(log.TakeErrors().front(), testing::HasSubstr("HTTPS"));
}

TEST_F(SummaryThreaded, OfflineItFallsBackSourceBySource) {
  engine::Network::SetReachable(false);
  EXPECT_EQ(Load(), "nowhere");
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("No Summary GameInfo!"));

  // Sources are added from the weakest to the strongest and the earlier ones stay in place, so
  // each load shows that the newcomer outranks them: the app's general file, its file for the
  // language, the stored general copy, the stored copy for the language.
  for (const std::string file : {"summary.json", "summary_en.json"}) {
    folder.Write("app/StreamingAssets/" + file, SummaryOf(file));
    EXPECT_EQ(Load(), file);
  }
  for (const std::string key : {"summaryJson", "summaryJson_en"}) {
    Preferences::SetString(key, SummaryOf(key));
    EXPECT_EQ(Load(), key);
  }
  // Without hot fixes the stored copies are passed over though they are still there, and the best
  // of the app's own files wins again.
  Settings()->IsNeedHotFix = false;
  EXPECT_EQ(Load(), "summary_en.json");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SummaryThreaded, GamesWhosePackFolderWouldBeAnotherPacksAreSkippedWithOneWarningEach) {
  server.Serve("summary", R"({"otherinfo": "server",
    "gamelist": ["Zoo", "MainApp", "zoo", "Farm", "Background", "a/b"],
    "gameconfig": {"Zoo": {}, "MainApp": {}, "mainapp": {}, "MyMainApp2": {}, "background": {}, "zoo": {},
                   "../up": {}, "Wild Cats": {}, "": {}, "Farm-2_b": {}}})");
  EXPECT_EQ(Load(), "server");
  const SummaryModel& summary = *SummaryModel::Instance();
  std::vector<std::string> kept;
  for (const auto& [name, config] : summary.gameconfig) kept.push_back(name);
  EXPECT_THAT(kept, testing::ElementsAre("Zoo", "MyMainApp2", "Farm-2_b"));
  EXPECT_THAT(summary.gamelist, testing::ElementsAre("Zoo", "Farm"));

  constexpr const char* kReserved = "this name is reserved";
  constexpr const char* kUnplain = "a game's name is made of letters, digits, _ and -";
  // "MainApp" and "zoo" stand both in the list and among the configurations, yet get one warning.
  // Reserved names are compared as a whole and without regard to case, which is why "MyMainApp2"
  // is kept.
  const std::pair<const char*, const char*> skipped[] = {{"MainApp", kReserved},
                                                         {"mainapp", kReserved},
                                                         {"background", kReserved},
                                                         {"Background", kReserved},
                                                         {"zoo", "differs only in case from Zoo"},
                                                         {"../up", kUnplain},
                                                         {"Wild Cats", kUnplain},
                                                         {"a/b", kUnplain},
                                                         {"", kUnplain}};
  for (const auto& [name, reason] : skipped) {
    EXPECT_EQ(log.Count(fmt::format("The summary's game \"{}\" is skipped: {}", name, reason)), 1) << name;
  }
}

TEST_F(SummaryThreaded, RepeatedGamesAndKeysAreDroppedWithOneWarningEachAlsoFromTheStoredCopy) {
  std::string repeats;
  for (int i = 0; i < 100'000; ++i) repeats += R"("Wash",)";
  server.Serve("summary", R"({"otherinfo": "first", "gamelist": [)" + repeats + R"("Farm", "Wash"],
    "gameconfig": {"Wash": {"version": 1, "version": 2}, "Farm": {}, "Wash": {"version": 3, "version": 4}},
    "otherinfo": "second", "otherinfo": "third"})");
  for (const bool isOnline : {true, false}) {
    // The second round runs offline on the copy stored by the first. That copy is the answer as it
    // came, faults included, so the same four warnings must come again; the log is cleared in
    // between to count them afresh.
    engine::Network::SetReachable(isOnline);
    EXPECT_EQ(Load(), "first");
    const SummaryModel& summary = *SummaryModel::Instance();
    EXPECT_THAT(summary.gamelist, testing::ElementsAre("Wash", "Farm"));
    // The first "version" of the first "Wash" wins. The repeated key in the dropped second "Wash"
    // is not told.
    EXPECT_EQ(summary.gameconfig.Get("Wash")->version, 1);
    EXPECT_EQ(summary.gameconfig.size(), 2u);
    for (const char* warning :
         {R"(The summary's game "Wash" is listed 100001 times; only the first is kept)",
          R"(The summary gives "otherinfo" 3 times; only the first is kept)",
          R"(The summary gives "gameconfig.Wash" 2 times; only the first is kept)",
          R"(The summary gives "gameconfig.Wash.version" 2 times; only the first is kept)"})
      EXPECT_EQ(log.Count(warning), 1) << warning;
    EXPECT_EQ(log.Count("The summary"), 4) << "online " << isOnline;
    log.Clear();
  }
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SummaryThreaded, AFloodOfFaultsIsToldInAFewLines) {
  std::string games;
  std::string keys;
  std::string configs;
  for (int i = 0; i < 10'000; ++i) {
    games += fmt::format(R"("Game{0}", "Game{0}", "Bad {0}",)", i);
    keys += fmt::format(R"("k{0}": 1, "k{0}": 2,)", i);
    configs += fmt::format(R"("Game{0}": {{}}, "game{0}": {{}}, "Bad {0}": {{}},)", i);
  }
  // Each of the 10,000 rounds gives four faults: a repeated game, a name with a space, a repeated
  // key and a name that differs only in case. "Bad 0" is in both the list and the configurations
  // but counts once.
  ASSERT_TRUE(SummaryModel::HandleJson(R"({"gamelist": [)" + games + R"("Last"], "extra": {)" + keys +
                                       R"("end": 0}, "gameconfig": {)" + configs + R"("Last": {}}})"));
  EXPECT_EQ(SummaryModel::Instance()->gamelist.size(), 10'001u);
  EXPECT_EQ(SummaryModel::Instance()->gameconfig.size(), 10'001u);
  EXPECT_EQ(SummaryModel::Instance()->gameconfig.find("Last") - SummaryModel::Instance()->gameconfig.begin(),
            10'000);
  // 32 faults are told one by one and the 33rd line sums up the rest: 40,000 - 32 = 39,968.
  EXPECT_EQ(log.Count("The summary"), 33);
  EXPECT_EQ(log.Count("The summary has 39968 faults more, which are not told one by one"), 1);
}

TEST_F(SummaryThreaded, BannersWhoseAppCouldNotBeAGamesNameAreSkippedWithOneWarningEach) {
  ASSERT_TRUE(SummaryModel::HandleJson(R"({"banner": [{"app": "Zoo?v=1"}, {"app": "Farm"}, {"app": "a#b"},
    {"app": "100%25"}, {"app": "../up"}, {"app": ""}, {"app": "Mainapp"}, {"app": "Zoo"}]})"));
  std::vector<std::string> kept;
  for (const Ref<BannerInfo>& banner : SummaryModel::Instance()->banner) kept.push_back(banner->app);
  EXPECT_THAT(kept, testing::ElementsAre("Farm", "Zoo"));
  for (const char* app : {"Zoo?v=1", "a#b", "100%25", "../up", "", "Mainapp"})
    EXPECT_EQ(log.Count(fmt::format("The summary's banner \"{}\" is skipped", app)), 1) << app;
}

TEST_F(SummaryThreaded, ScriptsReadTheModelAndItsMapOfGames) {
  ASSERT_TRUE(SummaryModel::HandleJson(
      R"({"disableInReview": "redeemcodes,rate", "mainapp": {"version": 3}, "unknown": 1,
    "gameconfig": {"Zoo": {"version": 9000000000, "adPic": [{"filename": "a.png"}]}, "Farm": {"showName": "F"}}})"));
  test::Lua lua;
  lua.Run("summary = SummaryModel.Instance; games = summary.gameconfig; zoo = games.Zoo");
  EXPECT_EQ(
      lua.Text(
          "SummaryModel.isLoadFinish, summary.mainapp.version, zoo.version, zoo.adPic[1].type, zoo.icon"),
      "true, 3, 9000000000, image, nil");
  // Part of a listed word is enough: "redeemcode" is found in "redeemcodes".
  EXPECT_EQ(lua.Text("summary:DisabledThisInReview('redeemcode'), summary:DisabledThisInReview('bonus')"),
            "true, false");
  EXPECT_EQ(lua.Text("games.Count, games.Keys[2], games.Values[2].showName, games:ContainsValue(zoo), "
                     "games:ContainsValue(AppResInfo())"),
            "2, Farm, F, true, false");
  EXPECT_EQ(lua.Text("select(2, games:TryGetValue('Zoo')) == zoo, games:TryGetValue('Moon')"),
            "true, false, nil");
  EXPECT_EQ(lua.Text("games.Comparer:Equals('Zoo', 'Zoo'), games.Comparer:Equals('Zoo', 'zoo')"),
            "true, false");
}

class Catalogue : public test::AppTest {
 protected:
  static Ref<LocalGameStateInfo> catalogue() { return LocalGameStateInfo::Instance(); }
  std::string WritePicture(const std::string& path, int width, int height) {
    return folder.Write("data/cache/" + path, engine::EncodePng(engine::Picture(width, height)));
  }
};

TEST_F(Catalogue, WhatAScriptRecordsIsThereAfterARestart) {
  // The handler is added before the state is set, so that the change calls it with the game's name
  // and makes "Zoo changed". Save comes last, so that this text is written too.
  test::Lua().Run(R"(
    local zoo = GameStateInfo()
    zoo.gameName = "Zoo"
    zoo.iconInfo.version = 2
    zoo.OnGameStateChangeCallback:Add(function(name) zoo.showName = name .. " changed" end)
    zoo:SetGameState(GameState.Latest)
    local catalogue = LocalGameStateInfo.Instance
    catalogue.mLocalGameStateInfo:Add("Zoo", zoo)
    catalogue.mLocalGameStateInfo:Add("Farm", GameStateInfo())
    catalogue.ResAssetBundleInfo = {a = "b"}
    catalogue:Save())");
  Restart();

  EXPECT_THAT(io::ReadFile(folder / "data/files/localgamestateinfo.json"),
              testing::HasSubstr(R"("gameState":2)"));
  EXPECT_THAT(catalogue()->GetGameList(), testing::ElementsAre("Zoo", "Farm"));
  EXPECT_EQ(catalogue()->GetGameStateInfo("Zoo")->showName, "Zoo changed");
  EXPECT_EQ(catalogue()->GetGameStateInfo("Zoo")->iconInfo->version, 2);
  EXPECT_EQ(catalogue()->ResAssetBundleInfo->Get("a"), "b");
  EXPECT_FALSE(catalogue()->SugGameResourcesManifest);
}

TEST_F(Catalogue, AnUnreadableFileStartsAnEmptyCatalogue) {
  folder.Write("data/files/localgamestateinfo.json", "{");
  EXPECT_TRUE(catalogue()->GetGameList().empty());
  EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(Catalogue, CachedPicturesBecomeTexturesAndBrokenAdPicturesAreDeleted) {
  folder.Write("data/files/localgamestateinfo.json", R"({
    "mLocalBannerInfoDic": {"App": {"filename": "b.png"}, "..": {"filename": "b.png"}},
    "mLocalGameStateInfo": {"Zoo": {"gameName": "Zoo", "iconInfo": {"filename": "i.png"}, "adPic": [
      {"filename": "small.png", "subtype": "wide"}, {"filename": "good.png", "subtype": "wide"}, null,
      {"filename": "missing.png", "subtype": "tall"}, {"filename": "../icon/i.png", "subtype": "tall"}]}}})");
  // At 100 by 63 this picture is too small for an ad and its file is deleted, while the one of 64
  // by 64 passes.
  const std::string small = WritePicture("Zoo/imgs/small.png", 100, 63);
  const std::string icon = WritePicture("Zoo/icon/i.png", 8, 8);
  WritePicture("Zoo/imgs/good.png", 64, 64);
  WritePicture("App/banner/b.png", 20, 10);
  // This file lies just where a game called ".." would have its banner, so the null below comes
  // from the refused name and not from a missing file.
  WritePicture("../banner/b.png", 20, 10);

  EXPECT_EQ(catalogue()->GetAdPicTexture("Zoo", "wide")->size(), 1u);
  EXPECT_FALSE(io::FileExists(small));
  EXPECT_TRUE(catalogue()->GetAdPicTexture("Zoo", "tall")->empty());
  // The icon still loads, so the ad entry that pointed at it through "../icon" did not get it
  // deleted, though at 8 by 8 it is smaller than the ad picture that was.
  EXPECT_EQ(catalogue()->GetGameStateInfo("Zoo")->GetIcon()->width(), 8);
  EXPECT_EQ(catalogue()->GetBannerTexture("App")->width(), 20);
  EXPECT_FALSE(catalogue()->GetBannerTexture(".."));
  EXPECT_THROW(GamePath::GetIconFolder("../files"), std::invalid_argument);

  test::Lua lua;
  lua.Run("function picture(...) return LocalGameStateInfo.Instance:GetAdPicTexture(...) end");
  EXPECT_EQ(lua.Text("picture('Zoo', 1).width, picture('Zoo', 2), picture('Zoo', 9), picture('Zoo', "
                     "'round'), #picture('Moon', 'wide')"),
            "64, nil, nil, nil, 0");
}

}  // namespace
}  // namespace playpen
