/*
 * Tests the full page of recommended apps, with its entry button, its carousel of banners and its
 * table of rows. The app data is put straight into the manager and the pictures into its cache, so
 * opening the page needs no server reply. The data has to be there before the entry is tapped,
 * because that tap decides between showing the page and opening a default address. Further tests
 * cover closing, the safe area and a picture cache on disk.
 */
#include "engine/device/screen.h"
#include "more_games_fixture.h"
#include "promotion/more_games/native_cached_file.h"
#include "promotion/more_games/page_cells.h"
#include "promotion/more_games/promote_ui_script.h"

namespace playpen {
namespace {

using testing::ElementsAre;

class MoreGamesPage : public MoreGamesTest {
 protected:
  void Create() {
    page = InstantiateResource("moregame/Page")->GetComponent<PromoteUIScript>();
    page->OpenP1();
    Step();
  }

  /// Three apps with cached pictures, and one without any.
  void SupplyApps() {
    MoreGameDataModel data;
    for (const auto& [id, name] :
         {std::pair{"rocket", "Rocket Pip"}, {"fish", "泡泡珊瑚礁"}, {"cupcake", "Cupcake Cafe"}}) {
      const std::string stem = id;
      data.appBannerData.push_back({.desc = "A gentle game for small hands, with lots to discover.",
                                    .appName = name,
                                    .icon = Media(stem + "_icon"),
                                    .banPic = Media(stem + "_picture"),
                                    .launchUrl = "market://" + stem});
      Cache(stem + "_icon");
      Cache(stem + "_picture");
    }
    data.appBannerData.push_back({.appName = "No pictures"});
    data.appTableData = data.appBannerData;
    PromoteManager::mMoreGameData() = data;
  }

  void TapEntry() { TapOn(page->MoreGameButton()->GetComponentInChildren<engine::Button>()); }

  // The final second lets the page finish opening. It also counts towards the carousel's three
  // seconds.
  void Open() {
    SupplyApps();
    Create();
    TapEntry();
    Advance(1);
  }

  static bool IsShown(const Ref<Component>& part) { return part->gameObject()->activeInHierarchy(); }
  Ref<PageView> carousel() const { return page->bannerView->GetComponent<PageView>(); }

  Ref<PromoteUIScript> page;
};

TEST_F(MoreGamesPage, LeadsToTheDefaultAddressWithoutApps) {
  Create();
  page->MoreGameButton()->DefaultURL = "https://example.invalid/apps";
  // The opening is checked through the log, so logging has to be on before the tap.
  PromoteManager::isPromoteLogEnabled() = true;
  TapEntry();
  Advance(1);
  EXPECT_TRUE(log.Has("opening https://example.invalid/apps"));
  EXPECT_FALSE(IsShown(page->P2));
  EXPECT_TRUE(IsShown(page->MoreGameButton()));
}

TEST_F(MoreGamesPage, ListsTheAppsThatHavePicturesAndOpensThem) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    RestartWith(look);
    Open();
    test::SaveScreenshot(std::string("page_") + look.name);
    EXPECT_FALSE(IsShown(page->MoreGameButton()));
    // Four apps were supplied, but only those with pictures get a banner and a row.
    EXPECT_EQ(page->bannerRoot->childCount(), 3);
    const auto rows = page->GetComponentsInChildren<TableItemScript>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->buttonText->text(), look.isChinese ? "安装" : "Install");
    EXPECT_FLOAT_EQ(page->root->rect().height, page->P2->rect().width / 2.7f + 300);

    // One second after opening, the carousel is still on its first banner, so this opens the
    // rocket. The second row then opens the fish.
    TapOn(page->bannerView);
    TapOn(rows[1]->installButton);
    EXPECT_THAT(phone().TextsOf(ACTION_VOID_OPENURL), ElementsAre("market://rocket", "market://fish"));
  }
}

TEST_F(MoreGamesPage, TurnsItsCarouselEveryThreeSecondsAndByHand) {
  Open();
  // The checks fall at 1, 4, 7 and 10 seconds, and the last shows the carousel going round to the
  // start. The final advance leaves it on page 1, from which the drag leads to page 2.
  for (const int expected : {0, 1, 2, 0}) {
    EXPECT_EQ(carousel()->currentPage(), expected);
    Advance(3);
  }
  const Vector2 middle = page->bannerView->ScreenCenter();
  test::Drag(middle, middle - Vector2(100, 0), 4);
  EXPECT_EQ(carousel()->currentPage(), 2);
  // The drag began on a banner but mustn't count as a tap on it.
  EXPECT_TRUE(phone().TextsOf(ACTION_VOID_OPENURL).empty());
}

TEST_F(MoreGamesPage, ClosesAndOpensAgainEvenInTheMiddleOfClosing) {
  Open();
  // Moves the carousel off its first page, so that finding page 0 later proves that reopening
  // resets it.
  Advance(3);
  int closings = 0;
  TapOn(page->close);
  Advance(0.2);
  EXPECT_TRUE(IsShown(page->Mask));
  // Arrives 0.2 seconds into the closing. The page must come back fully, and the interrupted
  // closing must not hide it later.
  page->OnClickMoreGame([&] { ++closings; });
  Advance(1.5);
  EXPECT_TRUE(IsShown(page->P2));
  EXPECT_THAT(page->P2->anchoredPosition(), test::Near(Vector2()));
  // Still three rows: reopening doesn't add the apps a second time.
  EXPECT_EQ(page->tableRoot->childCount(), 3);
  EXPECT_EQ(carousel()->currentPage(), 0);

  TapOn(page->close);
  Advance(1);
  // The callback given on opening runs once, when the page has closed.
  EXPECT_EQ(closings, 1);
  for (const auto& part : {page->P2, page->bgPanel, page->Mask}) EXPECT_FALSE(IsShown(part));
}

TEST_F(MoreGamesPage, KeepsInsideTheSafeArea) {
  test::SetScreenSize(1125, 2436);
  Create();
  const auto panel = page->P2->parent()->GetComponent<engine::RectTransform>();
  // On this screen the panel spans y from 102 to 2304 of 2436 pixels, and the full width.
  EXPECT_THAT(panel->anchorMin(), test::Near(Vector2(0, 102 / 2436.f)));
  EXPECT_THAT(panel->anchorMax(), test::Near(Vector2(1, 2304 / 2436.f)));

  PromoteUIScript::Sim() = PromoteUIScript::SimDevice::None;
  page->ConformX = false;
  // Vertically this gives 609 / 2436 = 0.25 and (609 + 1218) / 2436 = 0.75. With ConformX off, the
  // side margins of the area are ignored and x stays at 0 and 1.
  engine::Screen::SetSafeArea({100, 609, 900, 1218});
  Step(2);
  EXPECT_THAT(panel->anchorMin(), test::Near(Vector2(0, 0.25f)));
  EXPECT_THAT(panel->anchorMax(), test::Near(Vector2(1, 0.75f)));
  // One entry for each of the two areas, although more frames than that have run.
  EXPECT_EQ(log.Count("New safe area applied to SafeArea"), 2);
}

TEST_F(MoreGamesPage, ReadsPicturesFromTheJavaSidesCache) {
  using namespace NativeCachedFile;
  EXPECT_FALSE(GetPicassoTexture("abc"));
  EXPECT_TRUE(log.Has("File not in picasso cache: abc"));

  // The same key that found nothing above must now lead to this file.
  engine::io::WriteFile(PICASSO_ROOT() + "900150983cd24fb0d6963f7d28e17f72.1",
                        test::PlainTexture(test::kRed, 7, 5)->EncodeToPNG());
  const auto texture = GetPicassoTexture("abc");
  ASSERT_TRUE(texture);
  // Unequal sides would reveal a swapped width and height.
  EXPECT_EQ(texture->size(), Vector2(7, 5));
  // A name matters because IconScript passes over pictures that have none.
  EXPECT_FALSE(texture->name().empty());
}

}  // namespace
}  // namespace playpen
