/*
 * Runs the promotion client against a scripted HTTP server and checks what it asks for, caches,
 * logs and offers. A test lays out the server's replies, starts the client and moves it on with
 * Settle or NextPass before it looks at the results. These are the recorded requests, the log, the
 * cache folder and the picture index kept in the preferences. Restart begins a new run that keeps
 * the cache and the preferences, so it serves both to check what lasts and to keep cases apart.
 */
#include "engine/core/calendar.h"
#include "engine/core/text.h"
#include "engine/io/application.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "foundation/settings.h"
#include "promotion_fixture.h"
#include "shell/bridge/ads.h"
#include "shell/bridge/channel.h"
#include "shell/ui/web_image.h"
#include "support/lua.h"
#include "support/sample_video.h"
#include "support/touches.h"

namespace playpen {
namespace {

namespace io = engine::io;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Promotion : public PromotionTest {
 protected:
  void ListOneApp() {
    server.Serve("low.png", Png(test::kRed));
    server.Serve(kIcons,
                 fmt::format(R"({{"act": 1, "data": {{"appInfo": [{{"markType": "new", "roundAngle": 12,
        "lowIconUrl": "{}", "appLaunchUrl": "zoo://"}}]}}}})",
                             server.Url("low.png")));
  }

  /// The colour of the cached picture; black when there is none.
  Color CachedColor(const std::string& path) {
    // Asking for a picture that is not cached also starts its download. Some tests therefore call
    // this only for that effect and drop the colour.
    const auto texture = client()->GetTexture(server.Url(path));
    return texture ? texture->GetPixel(0, 0) : engine::kBlack;
  }

  static std::string CacheFolder() { return engine::Application::persistentDataPath() + "/more_game"; }
};

TEST_F(Promotion, AsksWithTheExactBodiesAndNoSignature) {
  // The launchTime expected below, 1709812800000, is noon UTC of this day in milliseconds, so the
  // 480 must not shift it.
  engine::Calendar::Set({2024, 3, 7, 12}, 480);
  runtime().Step(2.5);
  QVUtils::InitPromote();
  // The second call must not start a second client: one request for icons is expected below.
  QVUtils::InitPromote();
  Settle();
  // Language and screen change between the two interstitial requests, so the second body proves
  // that both are read anew for each request. A square screen counts as "PORT". The icon list,
  // already answered, is not asked for again in the new language.
  SpeakChinese(true);
  test::SetScreenSize(700, 700);
  NextPass();

  EXPECT_THAT(Bodies(kIcons),
              ElementsAre(R"({"channel":"DESKTOP","appId":"org.example.playpen","language":"EN"})"));
  const auto body = [](const char* orientation, const char* language) {
    return fmt::format(
        R"({{"appId":"org.example.playpen","channel":"DESKTOP","deviceType":"IOS","landOrPort":"{}",)"
        R"("language":"{}","udid":"{}","launchTime":"1709812800000","installList":[]}})",
        orientation, language, client()->udid());
  };
  EXPECT_THAT(Bodies(kInterstitials), ElementsAre(body("LAND", "EN"), body("PORT", "CN")));
  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers["Content-Type"], "application/json;charset=utf-8");
    EXPECT_FALSE(request.headers.Find("sign"));
  }
}

TEST_F(Promotion, SurvivesEveryKindOfBadReplyAndAsksAgain) {
  ListOneApp();
  // The good replies are served first; the failures queued below are used up before them.
  server.Serve(kInterstitials, Json().Set("act", 1).Set("data", Picture("a.png")).Dump());
  for (const char* path : {kIcons, kInterstitials}) {
    server.At(path).FailWith(500, "{}").FailWith(200, "").FailWith(200, "<html>").HangUp();
  }
  // With the four above, each path now has seven bad replies. StartClient meets the first and the
  // seven passes below meet the other six and then the good one, so the client must be unready at
  // the top of each pass and ready after the loop.
  server.At(kIcons).FailWith(200, R"({"act": 2})").FailWith(200, R"({"act": 1, "data": 5})").Stall();
  server.At(kInterstitials)
      .FailWith(200, R"({"act": 1, "data": {"appLink": "x"}})")
      .FailWith(200, R"({"act": 0, "msg": "sold out"})")
      .DropAfter(20);

  StartClient();
  for (int pass = 1; pass <= 7; ++pass) {
    EXPECT_FALSE(QVChannelUtils::IsAllowMoreGame()) << pass;
    EXPECT_FALSE(client()->isInterstitialReady()) << pass;
    NextPass();
  }
  EXPECT_TRUE(QVChannelUtils::IsAllowMoreGame());
  EXPECT_TRUE(client()->isInterstitialReady());

  EXPECT_TRUE(log.Has(server.Url(kIcons) + "  \n< 500  <- MOREGAME: HTTP status 500 {}"));
  // One for each path, as both were sent the same page.
  EXPECT_EQ(log.Count("\n\n<html>"), 2);
  EXPECT_TRUE(log.Has("\n-> Get Interstitial Failed sold out"));
  EXPECT_EQ(log.Count("<- MOREGAME: "), 6);
  EXPECT_THAT(log.TakeErrors(), SizeIs(2));  // The wrong kind of data, and the missing key.
}

TEST_F(Promotion, TakesTheServersWordOnMoreGamesOnceAndTellsScripts) {
  // An "act" of 0 is a final answer, unlike the 2 in the test above, after which the client asks
  // again. An empty list is reported to the script as a success but still leaves "more games" off;
  // a single entry, even an empty one, turns it on.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"act": 0})", "false, false"},
      {R"({"act": 1, "data": {"appInfo": []}})", "true, false"},
      {R"({"act": 1, "data": {"appInfo": [{}]}})", "true, true"},
  };
  for (const auto& [reply, outcome] : cases) {
    Restart();
    server.ForgetRequests();
    server.Serve(kIcons, reply);
    test::Lua lua;
    // The handler has to be in place before Settle, during which the reply arrives.
    lua.Run("PromoteManager.Instance.OnMoreGameEntryDataFinished = function(ok) told = ok end");
    Settle();
    NextPass();
    EXPECT_EQ(lua.Eval<std::string>(
                  "tostring(told) .. ', ' .. tostring(PromoteManager.Instance.isMoreGameEnabled)"),
              outcome);
    // The NextPass above gave the client the chance to ask again, and it must not have used it.
    EXPECT_THAT(Bodies(kIcons), SizeIs(1));
  }
}

TEST_F(Promotion, ShowsAPromotedIconElseAConfiguredOneElseTheBuiltInOne) {
  ListOneApp();
  EXPECT_EQ(client()->GetRandomIcon(true)->icon, client()->defaultIcon());
  EXPECT_TRUE(client()->defaultIcon());

  Settings()->PromoteGames = {{"playpen_desktop", "store://default"}, {"playpen_other", "store://no"}};
  // The icon is asked for in the frame in which the list arrives, so it cannot be cached yet.
  test::StepUntilReal([] { return client()->IsEntryDataReady(); }, 0);
  // With false, a promoted icon counts only once its picture is cached, so the configured game
  // steps in. With true it is returned at once, with the URL its picture will come from.
  EXPECT_EQ(client()->GetRandomIcon(false)->link, "store://default");
  EXPECT_EQ(client()->GetRandomIcon(true)->iconUrl, server.Url("low.png"));

  Settle();
  const auto promoted = client()->GetRandomIcon(false);
  EXPECT_THAT(promoted->icon->GetPixel(0, 0), test::Near(test::kRed));
  EXPECT_EQ(std::tie(promoted->link, promoted->textureId, promoted->markType, promoted->roundAngle),
            std::tuple("zoo://", "low.png", "new", 12));
  // The picture was wanted by several calls, before and after it arrived, yet was downloaded once.
  EXPECT_THAT(server.Requests("low.png"), SizeIs(1));
}

TEST_F(Promotion, KeepsTwoInterstitialsInStockAndHandsThemToScripts) {
  Offer({Picture("a.png"), Picture("b.png"), Picture("c.png")});
  StartClient();
  for (int pass = 0; pass < 3; ++pass) NextPass();
  // Four rounds have gone by, but the client stops asking once it holds two.
  EXPECT_THAT(Bodies(kInterstitials), SizeIs(2));

  test::Lua lua;
  lua.Run("client = PromoteManager.Instance; first = client:GetInterstitialDisplayModel()");
  EXPECT_EQ(lua.Eval<std::string>("first.pictureId"), server.Url("a.png"));
  EXPECT_EQ(lua.Eval<float>("first.videoSkipDelay"), 1.5f);
  // Setting the current one to nil uses it up: b.png moves forward, and the free place makes the
  // next pass ask a third time.
  lua.Run("client.currentInterstitial = nil; PromoteManager.Log('next')");
  EXPECT_EQ(lua.Eval<std::string>("client.currentInterstitial.materialsPic.pic"), server.Url("b.png"));
  EXPECT_TRUE(log.Has("PROMOTE: next"));
  NextPass();
  EXPECT_THAT(Bodies(kInterstitials), SizeIs(3));
}

TEST_F(Promotion, PassesOverAVideoThatIsNotCachedAndDropsItInTheEnd) {
  // The failing reply has a body of 100 bytes, long enough to be kept as a video if the status
  // were ignored.
  server.Serve("a.mp4", "").FailWith(404, std::string(100, 'x')).Always();
  Offer({Video("a.mp4"), Picture("b.png")});
  StartClient();
  NextPass();
  // The video came first but has no file, so the picture behind it is the one offered.
  ASSERT_TRUE(client()->isInterstitialReady());
  EXPECT_FALSE(client()->isIntertitialVideo());
  client()->ClearCurrentInterstitial();

  // Once the picture is cleared only the video is left. It stays current, though not ready,
  // through its third, fourth and fifth failed downloads, and is dropped after the fifth.
  for (int tries = 3; tries <= 5; ++tries) {
    EXPECT_TRUE(client()->currentInterstitial()) << tries;
    EXPECT_FALSE(client()->isInterstitialReady());
    Settle();
  }
  EXPECT_FALSE(client()->currentInterstitial());
  EXPECT_EQ(log.Count("failed to fetch video: " + server.Url("a.mp4")), 5);
  EXPECT_EQ(log.Count("INTERSTITIAL: video cache failed, tried 3 times"), 1);
}

TEST_F(Promotion, CachesAVideoOnlyWhenItIsWhole) {
  // The first reply breaks off after 10 of its 11 bytes. The second arrives complete but is only
  // 10 bytes long, which is too short to be kept. The third brings all 11 bytes and is stored.
  server.Serve("a.mp4", "eleven byte").DropAfter(10).FailWith(200, "ten bytes.");
  Offer({Video("a.mp4")});
  StartClient();
  for (int spoilt = 0; spoilt < 2; ++spoilt) {
    EXPECT_THAT(io::ListFiles(CacheFolder() + "/video"), IsEmpty());
    EXPECT_FALSE(client()->isInterstitialReady());
    Settle();
  }
  EXPECT_TRUE(client()->isInterstitialReady());
  const std::string path = client()->GetVideoFullLocalPath(server.Url("a.mp4"));
  EXPECT_EQ(io::ReadFile(path), "eleven byte");
  // Only the broken download counts as a failed fetch; the short one did arrive.
  EXPECT_EQ(log.Count("failed to fetch video: "), 1);

  // Looking up the path also checks the file: one of 9 bytes is deleted by the lookup itself, so
  // the video counts as not cached.
  io::WriteFile(path, "123456789");
  EXPECT_FALSE(io::FileExists(client()->GetVideoFullLocalPath(server.Url("a.mp4"))));
}

TEST_F(Promotion, StoresNoVideoFromTheDevice) {
  // With 100 bytes the file is well over the length below which a video is refused, so only its
  // URL can be the reason that it is not stored.
  const std::string secret = folder.Write("secret.mp4", std::string(100, 's'));
  server.At("moved.mp4").RedirectTo("file://" + secret).Always();
  Json local = Video("");
  local.Set("materials",
            Json::Parse(R"({"name": "", "desc": "", "pic": ""})").Set("vid", "file://" + secret));
  // The file is named once directly and once through a redirect, so the scheme has to be checked
  // again after the server has answered.
  Offer({local, Video("moved.mp4")});
  StartClient();
  NextPass();
  Settle();
  EXPECT_THAT(io::ListFiles(CacheFolder() + "/video"), IsEmpty());
  EXPECT_EQ(log.Count("failed to fetch video: "), 2);
  EXPECT_EQ(log.Count("Only http and https URLs are fetched, not file://" + secret), 2);
}

TEST_F(Promotion, StoresNoVideoPastItsSize) {
  // The body has no end, so the client has to break off by itself at its limit; waiting for the
  // whole reply would never finish.
  server.Serve("endless.mp4", "x").Endless().Always();
  Offer({Video("endless.mp4")});
  StartClient();
  Settle();
  EXPECT_THAT(io::ListFiles(CacheFolder() + "/video"), IsEmpty());
  EXPECT_EQ(log.Count("failed to fetch video: "), 1);
  EXPECT_EQ(log.Count("bytes allowed"), 1);
}

TEST_F(Promotion, StoresNoVideoLargerOrLongerThanAnInterstitialPlays) {
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"huge.mp4", test::PlainVideo(8192, 4096),
       "The video is 8192 x 4096 pixels, larger than the 1920 x 1080 that is played"},
      {"long.mp4", test::LongSoundVideo(61), "The video lasts 61 seconds, longer than the 60 that is played"},
  };
  for (const auto& [name, bytes, reason] : cases) {
    SCOPED_TRACE(name);
    // A new run for each case, so that the video before it is no longer in the client's stock.
    Restart();
    server.Serve(name, bytes).Always();
    Offer({Video(name)});
    StartClient();
    Settle();
    EXPECT_THAT(io::ListFiles(CacheFolder() + "/video"), IsEmpty());
    EXPECT_FALSE(client()->isInterstitialReady());
    const std::vector<std::string> errors = log.TakeErrors();
    // Each() is also true of an empty list, so the list must first be shown to hold something. The
    // number of errors is left open.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors, Each("Cannot use the video from " + server.Url(name) + ": " + reason));
  }
  // As long as may be played, it is.
  Restart();
  server.Serve("full.mp4", test::LongSoundVideo(59)).Always();
  Offer({Video("full.mp4")});
  StartClient();
  Settle();
  EXPECT_TRUE(client()->isInterstitialReady());
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Promotion, NamesAVideoByTheHashOfItsUrl) {
  // The number is h * 31 + unit, taken over the UTF-16 units of the URL and wrapped to 32 signed
  // bits. From "a" to "a." it goes 1198996142 * 31 + 46 = 37168880448, which wraps to -1485825216.
  // The lion outside the basic plane counts as two units. The extension is kept, but a bare dot
  // adds none. A change to this rule would orphan the videos already cached.
  const std::pair<const char*, const char*> cases[] = {
      {"http://v.test/a.mp4", "-285949007.mp4"},
      {"http://v.test/clips/lion.mp4", "-2083688866.mp4"},
      {"http://v.test/a", "1198996142"},
      {"http://v.test/a.", "-1485825216"},
      {"http://v.test/狮🦁.mp4", "-1956710271.mp4"},
  };
  for (const auto& [url, name] : cases) {
    EXPECT_EQ(client()->GetVideoShortLocalPath(url), std::string("more_game/video/") + name);
  }
}

TEST_F(Promotion, KeepsPicturesApartAndInsideTheCacheAndIndexesThemAtOnce) {
  server.Serve("a/icon.png", Png(test::kRed));
  // The sizes lie on both sides of a limit: at 65 a picture is cached, at 64 it is not.
  server.Serve("b/icon.png", Png(test::kBlue, 65));
  server.Serve("tiny.png", Png(test::kRed, 64));
  StartClient();
  for (const char* path : {"a/icon.png", "a/icon.png", "b/icon.png", "tiny.png"}) CachedColor(path);
  Settle();
  // Every entry ends in a newline, so the two cached pictures split into three pieces, the last
  // one empty. The index is complete before any restart, not written only on leaving.
  EXPECT_THAT(text::Split(engine::Preferences::GetString("more_game_texs"), "\n"), SizeIs(3));
  EXPECT_THAT(CachedColor("tiny.png"), test::Near(engine::kBlack));
  Settle();
  EXPECT_THAT(server.Requests("a/icon.png"), SizeIs(1));
  // The picture was asked for again after it had been turned down, and must not be downloaded
  // twice.
  EXPECT_THAT(server.Requests("tiny.png"), SizeIs(1));

  // The ends of these URLs make poor file names: a parent folder, backslashes, nothing at all, and
  // the newline and bar that separate the entries of the index.
  for (const char* url : {"http://x/..", "http://x/..\\..\\evil", "http://x/", "x\nhttp://y|/etc/passwd\n"}) {
    client()->OnTextureFetched(test::PlainTexture(test::kGreen), url, false);
  }
  // The two icons and these four, each in a file of its own directly in the folder.
  EXPECT_THAT(io::ListFiles(CacheFolder()), SizeIs(6));

  Restart();
  EXPECT_THAT(CachedColor("a/icon.png"), test::Near(test::kRed));
  EXPECT_THAT(CachedColor("b/icon.png"), test::Near(test::kBlue));
  EXPECT_THAT(engine::Preferences::GetString("more_game_texs"), testing::Not(testing::HasSubstr("passwd")));
}

TEST_F(Promotion, RefusesAPictureOfMorePixelsThanAPhoneHoldsAndNamesItsUrl) {
  // The limit is on the pixels, not on a side: 2049 x 2048 is 4196352 and too many, while 4096 x
  // 1024 is exactly 4194304 and allowed.
  server.Serve("huge.png", engine::EncodePng(engine::Picture(2049, 2048)));
  server.Serve("wide.png", engine::EncodePng(engine::Picture(4096, 1024, engine::Color32{255, 0, 0, 255})));
  StartClient();
  CachedColor("huge.png");
  CachedColor("wide.png");
  Settle();
  EXPECT_THAT(CachedColor("huge.png"), test::Near(engine::kBlack));
  EXPECT_THAT(CachedColor("wide.png"), test::Near(test::kRed));
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Cannot load an image from " + server.Url("huge.png") +
                          ": the picture has 2049 x 2048 pixels, more than the 4194304 allowed"));
  EXPECT_THAT(server.Requests("huge.png"), SizeIs(1));
}

TEST_F(Promotion, HoldsAnIconAtCardSizeAndAScreensPictureWhole) {
  // Red on the left and blue on the right, so that a scaled picture can be told from a cropped
  // one.
  engine::Picture halves(2048, 1024, engine::ToColor32(test::kRed));
  for (int y = 0; y < halves.height; ++y) {
    for (int x = halves.width / 2; x < halves.width; ++x) halves.At(x, y) = engine::ToColor32(test::kBlue);
  }
  const std::string png = engine::EncodePng(halves);
  for (const char* path : {"low.png", "web.png"}) server.Serve(path, png);
  server.Serve(kIcons, fmt::format(R"({{"act": 1, "data": {{"appInfo": [{{"lowIconUrl": "{}"}}]}}}})",
                                   server.Url("low.png")));
  StartClient();
  Settle();
  // Ten pixels in from either edge the colours must still be red and blue, and the shape still two
  // to one.
  const auto isCardSized = [](const Ref<engine::Texture2D>& texture) {
    return texture->width() == ServerPictures::IconSide() && texture->width() == 2 * texture->height() &&
           test::Near(test::kRed).Matches(texture->GetPixel(10, 10)) &&
           test::Near(test::kBlue).Matches(texture->GetPixel(texture->width() - 10, 10));
  };
  const auto icon = client()->GetRandomIcon(false)->icon;
  ASSERT_TRUE(icon);
  EXPECT_TRUE(isCardSized(icon));
  // Every widget that shows it has the one texture, which the budget counts once.
  EXPECT_EQ(client()->GetRandomIcon(false)->icon.get(), icon.get());
  // The same URL asked for as a plain texture keeps its full width, so the icon's reduced copy
  // must not take its place.
  EXPECT_EQ(client()->GetTexture(server.Url("low.png"))->width(), 2048);

  // A widget that shows an icon holds what it downloads itself at that size too.
  const auto widget = Spawn<WebImage>();
  client()->ShowPicture(*widget, server.Url("web.png"), ServerPictures::Shown::AsIcon);
  test::StepUntilReal([&] { return static_cast<bool>(widget->texture()); });
  const auto shown = widget->texture().As<engine::Texture2D>();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(isCardSized(shown));
}

// Room that the pictures on screen take now is given back when they go, and a picture refused for the lack of
// it is fetched again then, rather than for no more of the run.
TEST_F(Promotion, FetchesAPictureRefusedForWantOfRoomAgainOnceThereIsRoom) {
  const std::string png = engine::EncodePng(engine::Picture(1024, 1024, engine::ToColor32(test::kRed)));
  server.Serve("late.png", png);
  StartClient();
  std::vector<Ref<engine::Texture2D>> onScreen;
  // Decodes pictures until one is refused, and holds them all in onScreen, as a released texture
  // gives its room back. Stopping short of 64 proves that the budget ended the loop. A failed
  // ASSERT leaves only this lambda, not the test.
  const auto fillTheRoom = [&] {
    for (int shown = 0; shown < 64; ++shown) {
      auto texture =
          ServerPictures::Decode(png, fmt::format("shown{}", shown), ServerPictures::Shown::OnScreen);
      if (!texture) break;
      onScreen.push_back(std::move(texture));
    }
    ASSERT_LT(onScreen.size(), 64u);
  };
  fillTheRoom();
  EXPECT_THAT(CachedColor("late.png"), test::Near(engine::kBlack));
  Settle();
  EXPECT_THAT(CachedColor("late.png"), test::Near(engine::kBlack));
  log.TakeErrors();

  onScreen.clear();
  // The budget must be back at exactly zero; a remainder would shrink the room for the rest of the
  // run.
  EXPECT_EQ(ServerPictures::HeldBytes(), 0u);
  CachedColor("late.png");
  Settle();
  EXPECT_THAT(CachedColor("late.png"), test::Near(test::kRed));

  // Once cached, it waits for room in its file.
  const size_t fetches = server.Requests("late.png").size();
  fillTheRoom();
  // The texture checked above has been released, so the picture has to be decoded from its file
  // again, and there is no room for that.
  EXPECT_THAT(CachedColor("late.png"), test::Near(engine::kBlack));
  Settle();
  log.TakeErrors();
  onScreen.clear();
  // No Settle comes before this: the file is still there and is read during the call, without a
  // new request.
  EXPECT_THAT(CachedColor("late.png"), test::Near(test::kRed));
  EXPECT_THAT(server.Requests("late.png"), SizeIs(fetches));
}

TEST_F(Promotion, ForgetsPicturesThatAreGoneStaleOrDamagedAndFetchesThemAgain) {
  const std::string stale = folder.Write("stale.png", Png(test::kRed));
  const std::string damaged = folder.Write("damaged.png", "no picture");
  // An older build kept pictures of any size.
  const std::string huge = folder.Write("huge.png", engine::EncodePng(engine::Picture(2049, 2048)));
  // 25 hours old, which is past the age at which a picture is fetched anew.
  io::SetModifiedTime(stale, *io::ModifiedTime(stale) - 25 * 3600);
  const std::string sound = server.Url("stale.png") + "|" + stale + "\n" + server.Url("damaged.png") + "|" +
                            damaged + "\n" + server.Url("huge.png") + "|" + huge + "\n";
  // An entry is "url|path" and a newline. The first names a file that does not exist and the
  // second has one bar too many; starting the client drops both and keeps the rest as they were.
  engine::Preferences::SetString("more_game_texs", "gone|/no/file\na|b|" + stale + "\n" + sound);
  server.Serve("stale.png", Png(test::kBlue));
  server.Serve("damaged.png", Png(test::kGreen));
  server.Serve("huge.png", Png(test::kRed));

  StartClient();
  EXPECT_EQ(engine::Preferences::GetString("more_game_texs"), sound);
  for (const char* path : {"stale.png", "damaged.png", "huge.png"})
    EXPECT_THAT(CachedColor(path), test::Near(engine::kBlack));
  // The stale picture is a good one and is fetched again without an error; only the two that
  // cannot be loaded are reported.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("Cannot load an image from " + damaged),
                                            testing::StartsWith("Cannot load an image from " + huge)));
  // The files are deleted at the failed load, before the new downloads arrive.
  EXPECT_FALSE(io::FileExists(damaged));
  EXPECT_FALSE(io::FileExists(huge));
  Settle();
  EXPECT_THAT(CachedColor("stale.png"), test::Near(test::kBlue));
  EXPECT_THAT(CachedColor("damaged.png"), test::Near(test::kGreen));
  EXPECT_THAT(CachedColor("huge.png"), test::Near(test::kRed));
}

TEST_F(Promotion, CountsRunsAndFlipsItsLogWithTheHiddenTaps) {
  EXPECT_EQ(client()->sessionId(), 1);
  // Reading the number must not count as another run.
  EXPECT_EQ(client()->sessionId(), 1);
  Restart();
  EXPECT_EQ(client()->sessionFlag(), "2");

  PromoteManager::isPromoteLogEnabled() = false;
  Settle();
  PromoteManager::LogError("unheard");
  // Round the four corners and back to the first: these five taps switch the log on again.
  for (const Vector2& corner : {Vector2(1360, 760), {1360, 5}, {5, 5}, {5, 760}, {1360, 760}})
    test::Tap(corner);
  Step();
  PromoteManager::LogWarning("heard");
  // The error sent while the log was off is not made up for later.
  EXPECT_EQ(log.Count("PROMOTE: "), 1);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "PROMOTE: heard"));
}

}  // namespace
}  // namespace playpen
