/*
 * Runs the list of mini games against a test server whose replies each test scripts, and checks
 * both how the list is loaded and how it is shown. Most of the work hangs on order: replies are
 * queued before the clock is stepped, and pending requests are settled before results are read.
 * Taps go to real screen positions, and the game that opens is known by the tag the phone records.
 */
#include "engine/canvas/button.h"
#include "engine/core/random.h"
#include "promotion/mini_games/promotion_game_ui.h"
#include "promotion_fixture.h"
#include "shell/bridge/native_actions.h"
#include "support/touches.h"

namespace playpen {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class MiniGames : public PromotionTest {
 protected:
  static constexpr char kList[] = "getpromoinfo";

  void SetUp() override {
    PromotionTest::SetUp();
    root = InstantiateJson(R"({"name": "UiRoot", "components": [{"type": "Canvas"}]})")->transform();
    holder = Spawn<PromotionItemManager>();
    server.Serve("icon.png", Png(test::kGreen));
  }

  // Tags start at 100, so game 9 carries 109 and a recorded tag tells which entry was opened.
  void List(int count) {
    Json games = Json::Array();
    for (int i = 0; i < count; ++i) {
      Json game = Json().Set("FilePath", server.Url("icon.png")).Set("PromoUrl", "");
      games.Add(game.Set("Description", fmt::format("Game {}", i)).Set("Tag", 100 + i));
    }
    server.Serve(kList, Json().Set("info", games).Dump());
  }

  Ref<PromotionGameUI> OpenList() {
    const auto screen = PromotionGameUI::Create();
    Settle();  // The list,
    Settle();  // and then the icons.
    return screen;
  }

  static Vector2 PlaceOf(const Ref<Component>& part) {
    return engine::RectTransform::Of(part->gameObject())->ScreenCenter();
  }
  // The position is looked up at the moment of the tap, so a screen must exist at that time.
  static void TapClose() { test::Tap(PlaceOf(PromotionGameUI::Instance()->transform()->Find("BtnClose"))); }
  std::vector<std::string> OpenedGames() { return phone().TextsOf(QVUtils::ACTION_VOID_TO_MINIGAME); }

  Ref<Transform> root;
  Ref<PromotionItemManager> holder;
};

TEST_F(MiniGames, AreLoadedAfterFiveSecondsAndBadRepliesOnlyLogged) {
  List(2);
  // Four bad replies stand in the queue before the good list from List(), one for each round of
  // the loop.
  server.At(kList).FailWith(500).HangUp().FailWith(200, "{}").FailWith(200, R"({"info": [{"Tag": "x"}]})");
  for (int bad = 0; bad < 4; ++bad) {
    runtime().Step(5);
    Settle();
    // Init() starts the five-second wait again. The last call is the one from which the 4.9 and
    // 0.2 seconds below are counted.
    holder->Init();
  }
  EXPECT_TRUE(log.Has("服务器错误500"));
  EXPECT_TRUE(log.Has("连接不成功0"));
  EXPECT_THAT(log.TakeErrors(), SizeIs(2));

  runtime().Step(4.9);
  Settle();
  EXPECT_EQ(holder->TotalItemCount(), 0);
  runtime().Step(0.2);
  Settle();
  EXPECT_EQ(holder->GetItemDataByIndex(1)->GamePackageUrl, "101");
  // Two games fill indexes 0 and 1, so 2 and -1 both lie outside and give null.
  EXPECT_FALSE(holder->GetItemDataByIndex(2));
  EXPECT_FALSE(holder->GetItemDataByIndex(-1));
  EXPECT_EQ(server.Requests(kList).back().query, "appid=playpen");
}

TEST_F(MiniGames, TheListScrollsToItsLastGameAndIsKeptForTheNextOpening) {
  List(10);
  const auto screen = OpenList();
  const auto cells = screen->GetComponentsInChildren<PromotionGameItem>();
  ASSERT_THAT(cells, SizeIs(10));
  test::Drag({680, 120}, {680, 600});
  TapClose();  // Too early.
  Advance(2.1);
  EXPECT_THAT(test::PixelAt(PlaceOf(cells[9]->rawImage)), test::Near(test::kGreen));
  test::Tap(PlaceOf(cells[9]->rawImage));
  EXPECT_THAT(OpenedGames(), ElementsAre("109"));

  TapClose();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  // The wait before closing starts afresh with each opening, so the tap right after this has no
  // effect.
  PromotionGameUI::Open();
  TapClose();
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_THAT(server.Requests(kList), SizeIs(1));
}

TEST_F(MiniGames, AListThatLacksAnIconOrNeverCameIsDestroyedOnClosing) {
  List(2);
  const struct {
    const char* path;
    int status;
    std::string body;
  } failures[] = {{kList, 404, ""},
                  {"icon.png", 404, ""},
                  {"icon.png", 200, engine::EncodePng(engine::Picture(2049, 2048))}};
  for (const auto& failure : failures) {
    // The failure is used up by one reply, so each round meets only its own.
    server.At(failure.path).FailWith(failure.status, failure.body);
    OpenList();
    Advance(2.1);
    TapClose();
    // Closing has destroyed the incomplete screen, and Open() doesn't bring one back.
    PromotionGameUI::Open();
    EXPECT_FALSE(PromotionGameUI::Instance()) << failure.path << " " << failure.status;
  }
  EXPECT_EQ(
      log.Count("Cannot load an image from " + server.Url("icon.png") + ": the picture has 2049 x 2048"), 1);
}

TEST_F(MiniGames, TheSingleButtonChangesItsGameAndRestsWhenItDrawsNone) {
  List(2);
  runtime().Step(5);
  Settle();
  const auto button =
      InstantiateResource("UI/Prefab/PromotionGameButton", root)->GetComponent<PromotionGameButton>();
  const auto tapAfter = [&](double seconds, int place) {
    // The draw falls in the middle of one of seven equal parts: place 1 gives 1.5 / 7, about
    // 0.214. The place is captured by value because the source stays set after this lambda
    // returns.
    engine::Random::SetSource([place] { return (place + 0.5) / 7; });
    runtime().Step(seconds);
    Settle();
    test::Tap(PlaceOf(button->rawImage));
    return button->textGameName->text();
  };
  EXPECT_EQ(tapAfter(3.5, 1), "Game 0");
  EXPECT_EQ(tapAfter(0.5, 6), "");
  // The same number that drew Game 0 before now draws Game 1, so the result doesn't depend on the
  // number alone.
  EXPECT_EQ(tapAfter(20, 1), "Game 1");
  EXPECT_THAT(OpenedGames(), ElementsAre("100", "101"));
}

}  // namespace
}  // namespace playpen
