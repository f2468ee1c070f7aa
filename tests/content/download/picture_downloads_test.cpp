/*
 * Fetches a game's icon, ad pictures and banner from a local test server, then puts the store of
 * decoded pictures under pressure. In the download tests a summary names files and versions, a
 * routine asks the server for what is out of date, and the test compares the requests, the cache
 * folder and the recorded versions. The later tests fill the byte budget of ServerPictures and
 * follow, frame by frame, which textures have pixels. The games' state sits in the
 * LocalGameStateInfo singleton, which the tests also edit directly to stage a case, so a summary
 * has to be handled before a download that should find something to do.
 */
#include <fmt/core.h>

#include "content/catalogue/local_game_state_info.h"
#include "content/catalogue/summary_model.h"
#include "content/download/download_test.h"
#include "engine/core/text.h"
#include "engine/device/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/script_charge.h"
#include "foundation/server_pictures.h"
#include "support/pixels.h"

namespace playpen {
namespace {

namespace io = engine::io;
using testing::ElementsAre;
using testing::IsEmpty;

class PictureDownloadsThreaded : public test::DownloadTest {
 protected:
  // The summaries say SERVER where the address belongs, because the test server's address is known
  // only at run time. A failed ASSERT returns from this helper alone, so the test itself runs on
  // after a rejected summary.
  void Summarise(const std::string& json) {
    ASSERT_TRUE(SummaryModel::HandleJson(text::Replace(json, "SERVER", server.address())));
  }

  // Binding a reference to the map's entry makes a newly created object the registered one, so the
  // code under test sees the same object as the test. The entry is looked up on each call, which
  // matters after Restart(), when a Ref kept from before could belong to the earlier run.
  Ref<GameStateInfo> Zoo() {
    Ref<GameStateInfo>& game = LocalGameStateInfo::Instance()->mLocalGameStateInfo["Zoo"];
    if (!game) game = New<GameStateInfo>();
    game->gameName = "Zoo";
    return game;
  }

  /// Answers what the routine asked the server for.
  std::vector<std::string> Run(const Routine& routine) {
    // Without this the answer would also list the requests of earlier runs, and the checks for an
    // empty list would fail.
    server.ForgetRequests();
    test::StepUntilDone(Start(routine));
    return server.RequestedPaths();
  }

  const std::string cache = options.dataFolder + "/cache/";
  // A real picture, since what arrives is decoded before it is recorded. The tests also compare it
  // byte for byte with the cached file.
  const std::string icon = engine::EncodePng(engine::Picture(8, 8));
};

TEST_F(PictureDownloadsThreaded, AnIconIsFetchedWhenItIsOlderOrMissing) {
  const char* summary =
      R"({"gameconfig": {"Zoo": {"url_prefix": "SERVER", "icon": {"filename": "i.png", "version": 3}}}})";
  // The failure is used up first: the first request gets the 500 and the next one the picture. The
  // run before the summary must not use it up, as it sends no request.
  server.Serve("icon/Zoo/3/i.png", icon).FailWith(500);
  EXPECT_THAT(Run(Zoo()->DownloadIcon()), IsEmpty());
  Summarise(summary);
  Run(Zoo()->DownloadIcon());
  EXPECT_TRUE(log.Has("download error icon :Zoo"));
  // The failed attempt leaves 0, which is below the summary's 3, so the next run asks again.
  EXPECT_EQ(Zoo()->iconInfo->version, 0);
  Run(Zoo()->DownloadIcon());
  EXPECT_EQ(io::ReadFile(cache + "Zoo/icon/i.png"), icon);

  // The version and the file both have to outlast the run: with the same summary handled again,
  // nothing is requested.
  Restart();
  Summarise(summary);
  EXPECT_THAT(Run(Zoo()->DownloadIcon()), IsEmpty());
  // Each reason to fetch is tried alone: first version 2 against the summary's 3 with the file in
  // place, then the right version with the file gone.
  Zoo()->iconInfo->version = 2;
  EXPECT_EQ(Run(Zoo()->DownloadIcon()).size(), 1u);
  io::RemoveFile(cache + "Zoo/icon/i.png");
  EXPECT_EQ(Run(Zoo()->DownloadIcon()).size(), 1u);
}

TEST_F(PictureDownloadsThreaded, AdPicturesKeepTheServersPlacesAndSkipVideos) {
  Summarise(R"({"gameconfig": {"Zoo": {"url_prefix": "SERVER", "adPic": [
    {"type": "video", "filename": "v.mp4", "version": 1}, {"filename": "p.png", "version": 2, "subtype": "wide"}]}}})");
  // The path is built from the entry's subtype, the game, the version and the file name.
  server.Serve("adc/wide/Zoo/2/p.png", icon);
  std::vector<int> places;
  Zoo()->OnAdPicDownloadCallback = [&](auto, int place) { places.push_back(place); };
  Run(Zoo()->DownloadAdPic());
  EXPECT_EQ(io::ReadFile(cache + "Zoo/imgs/p.png"), icon);
  // The video is passed over but still takes up index 0, which is why the picture is reported at
  // place 1.
  EXPECT_EQ(Zoo()->adPic.at(0)->version, 0);

  // With version 2 still recorded, a different file name alone is no reason to fetch.
  Zoo()->adPic.at(1)->filename = "earlier.png";
  EXPECT_THAT(Run(Zoo()->DownloadAdPic()), IsEmpty());
  // The summary has a picture at this place, so a held entry of type video does not match it and
  // is fetched again. One fetch settles it, and the run after that asks for nothing.
  Zoo()->adPic.at(1)->type = "video";
  EXPECT_EQ(Run(Zoo()->DownloadAdPic()).size(), 1u);
  EXPECT_THAT(Run(Zoo()->DownloadAdPic()), IsEmpty());
  EXPECT_THAT(places, ElementsAre(1, 1, 1));
}

TEST_F(PictureDownloadsThreaded, BannersWaitForTheSummaryAndStayInTheCache) {
  server.Serve("banner/farm/4/b.png", icon);
  // Started by hand rather than through Run(), which would step until the routine ends, while this
  // one has to wait for a summary that comes later.
  const Routine banners = Start(LocalGameStateInfo::Instance()->DownloadBanner());
  Step(3);
  Summarise(R"({"banner": [{"app": "farm", "url_prefix": "SERVER", "filename": "b.png", "version": 4},
                           {"app": "..", "url_prefix": "SERVER", "filename": "b.png", "version": 4}]})");
  test::StepUntilDone(banners);
  // The app's name becomes a folder below the cache, and ".." would lead out of it. That entry is
  // dropped before any request, and the other banner is still fetched.
  EXPECT_THAT(server.RequestedPaths(), ElementsAre("banner/farm/4/b.png"));
  EXPECT_EQ(io::ReadFile(cache + "farm/banner/b.png"), icon);
  EXPECT_EQ(LocalGameStateInfo::Instance()->GetBannerInfo("farm")->version, 4);
  EXPECT_TRUE(log.Has("The summary's banner \"..\" is skipped"));
}

TEST_F(PictureDownloadsThreaded, ACachedIconThatCannotBeReadIsDeletedAndFetchedOnceAgain) {
  Summarise(
      R"({"gameconfig": {"Zoo": {"url_prefix": "SERVER", "icon": {"filename": "i.png", "version": 3}}}})");
  // With the version recorded as current, only the state of the file can cause the fetches below.
  Zoo()->iconInfo->filename = "i.png";
  Zoo()->iconInfo->version = 3;
  server.Serve("icon/Zoo/3/i.png", icon);
  // An older build kept pictures of any size.
  const struct {
    // The second case is 2049 x 2048 = 4,196,352 pixels, which is 2,048 more than the 4,194,304
    // allowed, so a well-formed picture is refused for its size alone.
    std::string bytes;
    const char* reason;
  } cached[] = {{"not a picture", "Not a PNG or JPEG picture"},
                {engine::EncodePng(engine::Picture(2049, 2048)),
                 "the picture has 2049 x 2048 pixels, more than the 4194304 allowed"}};
  for (const auto& [bytes, reason] : cached) {
    SCOPED_TRACE(reason);
    // Overwrites the good icon that the previous round left, so each round begins with a damaged
    // file.
    const std::string damaged = folder.Write("data/cache/Zoo/icon/i.png", bytes);
    // The failed read has to undo the cached state as well as log the error: the next
    // DownloadIcon() fetches although version 3 was recorded.
    EXPECT_FALSE(Zoo()->GetIcon());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Cannot load an image from " + damaged + ": " + reason));
    EXPECT_THAT(Run(Zoo()->DownloadIcon()), ElementsAre("icon/Zoo/3/i.png"));
    ASSERT_TRUE(Zoo()->GetIcon());
    EXPECT_EQ(Zoo()->GetIcon()->width(), 8);
    // Once the new file can be read the icon counts as current again, so a bad file does not lead
    // to a fetch on every run.
    EXPECT_THAT(Run(Zoo()->DownloadIcon()), IsEmpty());
  }
}

TEST_F(PictureDownloadsThreaded, PicturesThatAreNoneOrTooLargeAreDeletedAsTheyArriveAndNotRecorded) {
  Summarise(R"({"gameconfig": {"Zoo": {"url_prefix": "SERVER", "icon": {"filename": "i.png", "version": 3},
                 "adPic": [{"filename": "p.png", "version": 2, "subtype": "wide"}]}},
                "banner": [{"app": "farm", "url_prefix": "SERVER", "filename": "b.png", "version": 4}]})");
  // Just over the bound; the server's answer is a real picture, not a header that lies.
  const std::string tooLarge = engine::EncodePng(engine::Picture(2049, 2048));
  // Checks the example itself: if the bound were raised above 4,196,352 pixels, the test would
  // stop here instead of serving a picture that is no longer too large.
  ASSERT_GT(2049L * 2048L, ServerPictures::MAX_PIXELS);
  // The order is that of the three downloads below, because errors[i] is compared with answers[i].
  const struct {
    const char* path;
    std::string bytes;
    const char* reason;
  } answers[] = {{"icon/Zoo/3/i.png", tooLarge, "2049 x 2048 pixels, more than the 4194304 allowed"},
                 {"adc/wide/Zoo/2/p.png", "<html>", "Not a PNG or JPEG picture"},
                 {"banner/farm/4/b.png", tooLarge, "2049 x 2048 pixels"}};
  for (const auto& answer : answers) server.Serve(answer.path, answer.bytes);

  Run(Zoo()->DownloadIcon());
  Run(Zoo()->DownloadAdPic());
  Run(LocalGameStateInfo::Instance()->DownloadBanner());
  const std::vector<std::string> errors = log.TakeErrors();
  ASSERT_EQ(errors.size(), 3u);
  for (size_t i = 0; i < errors.size(); ++i) {
    EXPECT_THAT(errors[i], testing::StartsWith("Cannot load an image from " + server.Url(answers[i].path)));
    EXPECT_THAT(errors[i], testing::HasSubstr(answers[i].reason));
  }
  // The files are looked for across the whole cache, so a partial or temporary file left behind
  // would fail this too.
  EXPECT_THAT(io::ListFilesBelow(cache), IsEmpty());
  EXPECT_EQ(Zoo()->iconInfo->version, 0);
  EXPECT_EQ(Zoo()->adPic.at(0)->version, 0);
  EXPECT_EQ(LocalGameStateInfo::Instance()->GetBannerInfo("farm")->version, 0);

  // The same addresses now give good pictures. Since the versions stayed at 0, each download asks
  // again without a new summary.
  for (const auto& answer : answers) server.Serve(answer.path, icon);
  Run(Zoo()->DownloadIcon());
  Run(Zoo()->DownloadAdPic());
  Run(LocalGameStateInfo::Instance()->DownloadBanner());
  EXPECT_THAT(io::ListFilesBelow(cache),
              ElementsAre("Zoo/icon/i.png", "Zoo/imgs/p.png", "farm/banner/b.png"));
  EXPECT_EQ(Zoo()->iconInfo->version, 3);
}

/// A picture as large as a server may send for a card: left half red, right half blue.
std::string Halves(int width, int height) {
  engine::Picture halves(width, height, engine::ToColor32(test::kRed));
  for (int y = 0; y < height; ++y) {
    // Starts at the middle column, so a picture 512 wide is red in columns 0 to 255 and blue in
    // 256 to 511. The first and last columns still tell the halves apart after the picture is
    // scaled down.
    for (int x = width / 2; x < width; ++x) halves.At(x, y) = engine::ToColor32(test::kBlue);
  }
  return engine::EncodePng(halves);
}

// A catalogue of many games, some of whose icons are long strips: every card keeps its icon, each at about
// the size that it is drawn, and reading it again gives the same texture rather than another copy.
TEST_F(PictureDownloadsThreaded, EveryIconOfALargeCatalogueIsShownAtCardSizeWithinTheBudget) {
  // Pairs the served file with the size that its texture should have once it is reduced.
  struct Icon {
    std::string png;
    engine::PictureSize kept;
  };
  // The longer side comes down to 256 and the other by the same factor: 2048 x 1024 is divided by
  // 8 to give 256 x 128, and 8192 x 128 by 32 to give 256 x 4.
  const Icon square{Halves(512, 512), {256, 256}};
  const Icon large{Halves(2048, 1024), {256, 128}};
  const Icon strip{Halves(8192, 128), {256, 4}};
  const Icon tall{engine::EncodePng(engine::Picture(128, 8192, engine::ToColor32(test::kRed))), {4, 256}};
  std::vector<const Icon*> icons(48, &square);
  // Even numbers add a strip and odd ones a tall icon, three of each. With the 48 squares and the
  // 6 large ones that makes 60 games.
  for (int i = 0; i < 6; ++i) icons.push_back(i % 2 ? &tall : &strip);
  for (int i = 0; i < 6; ++i) icons.push_back(&large);
  std::string games;
  for (size_t i = 0; i < icons.size(); ++i) {
    server.Serve(fmt::format("icon/Zoo{}/1/i.png", i), icons[i]->png);
    games +=
        fmt::format(R"({}"Zoo{}": {{"url_prefix": "SERVER", "icon": {{"filename": "i.png", "version": 1}}}})",
                    i ? "," : "", i);
  }
  Summarise(R"({"gameconfig": {)" + games + "}}");

  // Read as the menu's script reads them: they count against this budget, not against that script's.
  const auto menu = std::make_shared<engine::ScriptAccount>();
  // Holding each texture keeps all 60 alive together, so the budget check after the loop covers
  // the whole catalogue.
  std::vector<Ref<engine::Texture2D>> shown;
  for (size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string name = fmt::format("Zoo{}", i);
    Ref<GameStateInfo>& game = LocalGameStateInfo::Instance()->mLocalGameStateInfo[name];
    game = New<GameStateInfo>();
    game->gameName = name;
    Run(game->DownloadIcon());
    engine::ScriptCharge::Running() = menu.get();
    const auto icon = game->GetIcon();
    // Cleared before the assertion below, which may leave the test early, so that the global
    // pointer does not outlast the account it points to.
    engine::ScriptCharge::Running() = nullptr;
    ASSERT_TRUE(icon);
    EXPECT_EQ(game->GetIcon().get(), icon.get());
    EXPECT_EQ((engine::PictureSize{icon->width(), icon->height()}), icons[i]->kept);
    EXPECT_THAT(icon->GetPixel(0, 0), test::Near(test::kRed));
    // The tall icon is red all over and has no blue half to look for.
    if (icons[i] != &tall) {
      EXPECT_THAT(icon->GetPixel(icon->width() - 1, 0), test::Near(test::kBlue));
    }
    shown.push_back(icon);
  }
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  EXPECT_LE(ServerPictures::HeldBytes(), ServerPictures::HELD_BYTES);
  EXPECT_EQ(menu->bytes, 0u);

  // Twice as many pixels on a tablet's screen, and no more than that on a larger one.
  for (const auto& [width, height, side] :
       {std::tuple{1363, 768, 256}, {2732, 1536, 512}, {4000, 3000, 512}}) {
    // The screen changes last, because the sizes expected above are for an icon side of 256.
    engine::Screen::SetSize(width, height);
    EXPECT_EQ(ServerPictures::IconSide(), side);
  }
}

// An icon that finds no room is a transparent texture that takes its picture when room comes back, in the
// order of asking, for as long as someone holds it.
TEST_F(PictureDownloadsThreaded, AnIconRefusedForWantOfRoomIsShownOnceThereIsRoom) {
  Summarise(
      R"({"gameconfig": {"Zoo": {"url_prefix": "SERVER", "icon": {"filename": "i.png", "version": 1}}}})");
  server.Serve("icon/Zoo/1/i.png", Halves(512, 512));
  Run(Zoo()->DownloadIcon());
  const std::string screenful = engine::EncodePng(engine::Picture(1024, 1024));
  std::vector<Ref<engine::Texture2D>> onScreen;
  // Fills the budget until a picture is refused. The textures must be held, or their room would be
  // free again at once; 64 only keeps the loop finite.
  for (int i = 0; i < 64; ++i) {
    auto texture =
        ServerPictures::Decode(screenful, fmt::format("shown{}", i), ServerPictures::Shown::OnScreen);
    if (!texture) break;
    onScreen.push_back(std::move(texture));
  }
  // Drops the errors from filling the budget, so that the check below sees the icon's own.
  log.TakeErrors();

  const auto icon = Zoo()->GetIcon();
  ASSERT_TRUE(icon);
  // A second request while the icon waits gives the same placeholder and, as the single error
  // below shows, does not report the refusal again.
  EXPECT_EQ(Zoo()->GetIcon().get(), icon.get());
  EXPECT_EQ(icon->width(), 1);
  EXPECT_EQ(icon->GetPixel(0, 0).a, 0);
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(testing::StartsWith("Cannot load an image from " + cache +
                                              "Zoo/icon/i.png: the pictures from servers hold")));
  // Frames alone change nothing while the budget is still full.
  Step(3);
  EXPECT_EQ(icon->width(), 1);

  // Releases a 1024 x 1024 picture, far more room than an icon of 256 x 256 needs. The waiting
  // texture is filled in place, so whoever already holds it sees the width go from 1 to 256.
  onScreen.pop_back();
  Step(1);
  EXPECT_EQ(icon->width(), 256);
  EXPECT_THAT(icon->GetPixel(0, 0), test::Near(test::kRed));
  EXPECT_THAT(icon->GetPixel(255, 0), test::Near(test::kBlue));
  EXPECT_EQ(Zoo()->GetIcon().get(), icon.get());
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// More icons than the budget holds: one that nobody has seen for a second gives up its pixels to one that is
// drawn, keeping its texture and its size, and takes them back from its file when it is drawn again, the
// latest drawn first. One drawn in every frame keeps them, and one whose file has changed is not restored.
TEST_F(PictureDownloadsThreaded, AnIconOutOfSightGivesItsPixelsToOneOnScreenAndTakesThemBackWhenDrawn) {
  // An icon is counted as 256 * 256 * 4 * 2 = 524,288 bytes, and kHeld is how many of those the
  // budget holds.
  constexpr int kHeld = ServerPictures::HELD_BYTES / (256 * 256 * 4 * 2);
  const std::string halves = Halves(512, 512);
  std::vector<std::string> paths;
  std::vector<Ref<engine::Texture2D>> icons;
  for (int i = 0; i < kHeld + 4; ++i) {
    paths.push_back(fmt::format("{}Zoo{}/icon/i.png", cache, i));
    // Written straight into the cache, as no server is needed to read it from there.
    io::WriteFile(paths.back(), halves);
    icons.push_back(ServerPictures::ReadCached(paths.back(), ServerPictures::Shown::AsIcon));
  }
  // The first kHeld icons take all the room, so exactly the last four are refused.
  EXPECT_EQ(log.Count("Cannot load an image from "), 4);
  std::vector<Ref<engine::Texture2D>> onScreen(icons.end() - 4, icons.end());
  // The fifth one shown already has its pixels. It is noted in every frame and must not be the one
  // that gives them up.
  onScreen.push_back(icons[kHeld - 1]);
  // The frames in which the cards are drawn, as the renderer notes them.
  const auto show = [&](int frames, const std::vector<Ref<engine::Texture2D>>& shown) {
    for (int frame = 0; frame < frames; ++frame) {
      for (const auto& icon : shown) icon->NoteSeen(engine::Time::frameCount());
      Step();
    }
  };
  // The order of the tests matters: the placeholder is 1 pixel wide, so the width is checked
  // before column 255 is read.
  const auto isWhole = [](const Ref<engine::Texture2D>& icon) {
    return icon->hasPixels() && icon->width() == 256 &&
           testing::Value(icon->GetPixel(0, 0), test::Near(test::kRed)) &&
           testing::Value(icon->GetPixel(255, 0), test::Near(test::kBlue));
  };

  show(30, onScreen);
  EXPECT_EQ(icons.back()->width(), 1);  // Every other one took its pixels a moment ago.
  show(40, onScreen);
  for (const auto& icon : onScreen) EXPECT_TRUE(isWhole(icon));
  // Four icons were waiting, so four give up their pixels, beginning with the first read. Their
  // width stays 256, and reading the path again finds the same texture, not a second copy.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(icons[i]->hasPixels());
    EXPECT_EQ(icons[i]->width(), 256);
    EXPECT_EQ(ServerPictures::ReadCached(paths[i], ServerPictures::Shown::AsIcon).get(), icons[i].get());
  }
  EXPECT_LE(ServerPictures::HeldBytes(), ServerPictures::HELD_BYTES);

  // Scrolled back: the first two come back, the one drawn last first, each in place of one unseen.
  icons[0]->NoteSeen(engine::Time::frameCount() - 1);
  // Seen one frame later than icons[0], which puts it first in line although it comes later in the
  // list.
  icons[1]->NoteSeen(engine::Time::frameCount());
  show(1, onScreen);
  EXPECT_TRUE(isWhole(icons[1]));
  EXPECT_FALSE(icons[0]->hasPixels());
  // One icon is restored per frame here. icons[0] gets its turn now without being noted again.
  show(1, onScreen);
  EXPECT_TRUE(isWhole(icons[0]));
  EXPECT_LE(ServerPictures::HeldBytes(), ServerPictures::HELD_BYTES);

  // Changes the file while icons[2] has no pixels. Restoring from it would turn a red and blue
  // texture green.
  io::WriteFile(paths[2], engine::EncodePng(engine::Picture(512, 512, engine::ToColor32(test::kGreen))));
  std::vector<Ref<engine::Texture2D>> changed = onScreen;
  changed.push_back(icons[2]);
  show(5, changed);
  EXPECT_FALSE(icons[2]->hasPixels());
  // Reading the path anew gives a separate texture with the new contents, and the old one stays
  // without pixels for those who still hold it.
  const auto anew = ServerPictures::ReadCached(paths[2], ServerPictures::Shown::AsIcon);
  ASSERT_TRUE(anew);
  EXPECT_NE(anew.get(), icons[2].get());
  EXPECT_THAT(anew->GetPixel(0, 0), test::Near(test::kGreen));
  for (const auto& icon : onScreen) EXPECT_TRUE(isWhole(icon));
  EXPECT_LE(ServerPictures::HeldBytes(), ServerPictures::HELD_BYTES);
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace playpen
