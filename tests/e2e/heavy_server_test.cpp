#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/picture.h"
#include "sample_app.h"
#include "support/sample_video.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::Json;
using test::Journey;
using testing::HasSubstr;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
/// A sanitizer holds freed memory back for a while, so memory is measured in the release build alone.
constexpr bool kIsMemoryMeasured = false;
#else
constexpr bool kIsMemoryMeasured = true;
#endif
/// What the worst server may cost the menu, against the sample's own.
constexpr double kMostMemoryRatio = 1.5;
/// For the icons of every game and a few of the promotion's to come.
constexpr int kFramesAtTheMenu = 900;
constexpr int kExtraGames = 60;
constexpr int kPromotedApps = 60;
constexpr char kCheckpoint[] = "Nobody receives the message Memory";

/// The most memory that the process has held so far, in megabytes.
double PeakMegabytes(int processId) {
  std::ifstream status(fmt::format("/proc/{}/status", processId));
  for (std::string line; std::getline(status, line);) {
    constexpr std::string_view kMark = "VmHWM:";
    if (line.starts_with(kMark)) return std::stod(line.substr(kMark.size())) / 1024;
  }
  throw std::runtime_error(fmt::format("No memory figure for the process {}", processId));
}

/// The sample, on its own server and then on one that sends as many pictures as it likes, each as large as
/// it may, and a video larger than a phone plays.
class HeavyServer : public testing::Test {
 protected:
  std::string Site(const std::string& path) const { return app.folder / ("site/" + path); }

  /// Adds games to the summary, each with the icon `picture`, and answers their names.
  std::vector<std::string> AddGames(int count, const std::string& picture) {
    Json summary = Json::Parse(io::ReadFile(Site("summary")));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string name = fmt::format("More{}", i);
      Json entry = summary["gameconfig"]["Tumble"];
      summary.Find("gameconfig")->Set(name, entry);
      summary.Find("gamelist")->Add(name);
      io::WriteFile(Site(fmt::format("icon/{}/{}/{}", name, entry["icon"]["version"].AsInteger(),
                                     entry["icon"]["filename"].AsString())),
                    picture);
      names.push_back(name);
    }
    io::WriteFile(Site("summary"), summary.DumpIndented());
    return names;
  }

  void MakeHeavy() {
    const std::string picture = engine::EncodePng(engine::Picture(2048, 2048, {40, 120, 200, 255}));
    AddGames(kExtraGames, picture);

    Json promotion = Json::Parse(io::ReadFile(Site("promotion.json")));
    Json& icons = *promotion.Find("icons");
    const Json first = icons[0];
    for (int i = 0; i < kPromotedApps; ++i) {
      const std::string high = fmt::format("media/heavy_high_{}.png", i);
      const std::string low = fmt::format("media/heavy_low_{}.png", i);
      io::WriteFile(Site(high), picture);
      io::WriteFile(Site(low), picture);
      Json entry = first;
      icons.Add(entry.Set("highIconUrl", "{server}/" + high).Set("lowIconUrl", "{server}/" + low));
    }
    io::WriteFile(Site("media/huge.mp4"), test::PlainVideo(8192, 4096));
    Json video = (*promotion.Find("interstitials"))[0];
    video.Find("materials")->Set("vid", "{server}/media/huge.mp4");
    promotion.Set("interstitials", Json::Array().Add(video));
    io::WriteFile(Site("promotion.json"), promotion.DumpIndented());
  }

  /// From a fresh data folder to the menu; answers the most memory that the app held by then.
  double PeakAtTheMenu(std::string& log) {
    Journey journey;
    journey.Wait("At the menu").Idle(kFramesAtTheMenu);
    return PeakAfter(journey, log);
  }

  /// From a fresh data folder through `journey`; answers the most memory that the app held by its end.
  double PeakAfter(Journey journey, std::string& log, const std::vector<std::string>& options = {},
                   int frames = 100000) {
    io::RemoveFolder(app.folder / "data");
    journey.Mark("Memory").Idle(1).Quit();
    std::vector<std::string> all = {"--frames", std::to_string(frames)};
    all.insert(all.end(), options.begin(), options.end());
    const auto program = app.Start(journey, {}, all);
    program->AwaitLine(kCheckpoint);
    const double peak = PeakMegabytes(program->processId());
    const test::ProgramResult result = program->Wait();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    log = result.output;
    return peak;
  }

  test::SampleApp app;
};

// Pictures past the budget make room by parking those out of sight, so whether one is refused at all depends
// on how the downloads fall between frames: only the video is sure to be.
TEST_F(HeavyServer, CostsTheMenuLittleMoreMemoryThanTheSamplesOwnAndNamesWhatItRefuses) {
  std::string log;
  const double own = PeakAtTheMenu(log);
  MakeHeavy();
  const double heavy = PeakAtTheMenu(log);
  fmt::print("Peak megabytes at the menu: {:.0f} on the sample's own server, {:.0f} on the heavy one\n", own,
             heavy);
  if (kIsMemoryMeasured) {
    EXPECT_LT(heavy, own * kMostMemoryRatio);
  }
  EXPECT_THAT(log, HasSubstr("Cannot use the video from " + app.serverUrl +
                             "/media/huge.mp4: The video is 8192 x 4096 pixels, larger than the 1920 x 1080 "
                             "that is played"));
  EXPECT_THAT(io::ListFiles(app.folder / "data/files/more_game/video"), testing::IsEmpty());
}

// The largest catalogue that a server may send shows every icon, however long or narrow, and costs the menu
// little more memory than the sample's own.
TEST_F(HeavyServer, ShowsEveryIconOfALargeCatalogueAndOfLongStrips) {
  std::string log;
  const double own = PeakAtTheMenu(log);
  const std::string original = io::ReadFile(Site("summary"));
  const struct {
    const char* name;
    int games;
    engine::Picture icon;
  } catalogues[] = {{"48 games of 512 x 512 icons", 45, engine::Picture(512, 512, {40, 200, 120, 255})},
                    {"six icons of 8192 x 128", 6, engine::Picture(8192, 128, {200, 40, 120, 255})}};
  for (const auto& [name, games, icon] : catalogues) {
    SCOPED_TRACE(name);
    io::WriteFile(Site("summary"), original);
    const std::vector<std::string> added = AddGames(games, engine::EncodePng(icon));
    const double peak = PeakAtTheMenu(log);
    fmt::print("Peak megabytes at the menu: {:.0f} on the sample's own server, {:.0f} with {}\n", own, peak,
               name);
    if (kIsMemoryMeasured) {
      EXPECT_LT(peak, own * kMostMemoryRatio);
    }
    EXPECT_THAT(log, testing::Not(HasSubstr("Cannot load an image")));
    for (const std::string& game : added) EXPECT_THAT(log, HasSubstr("/" + game + "/icon/"));
  }
}

// A catalogue of hundreds of games, scrolled to its end: the icons of the cards on screen are drawn there,
// whichever were held before, and the menu costs little more memory than the sample's own.
TEST_F(HeavyServer, ShowsTheIconsOnScreenOfACatalogueScrolledToItsEnd) {
  constexpr int kGames = 400;
  constexpr engine::Color32 kIconColor{230, 30, 200, 255};
  constexpr int kFlings = 80;
  constexpr int kSettleFrames = 240;
  std::string log;
  const double own = PeakAtTheMenu(log);
  const std::vector<std::string> added =
      AddGames(kGames, engine::EncodePng(engine::Picture(512, 512, kIconColor)));

  Journey journey;
  journey.ClaimTheBonus().Idle(kFramesAtTheMenu);
  for (int i = 0; i < kFlings; ++i) journey.Drag({1250, 358}, {150, 358}, 4).Idle(20);
  journey.Idle(kSettleFrames);
  const std::string screen = app.folder / "scrolled.png";
  const double peak = PeakAfter(journey, log, {"--screenshot", screen});
  fmt::print(
      "Peak megabytes: {:.0f} at the menu on the sample's own server, {:.0f} with {} games scrolled to "
      "the end\n",
      own, peak, kGames);
  if (kIsMemoryMeasured) {
    EXPECT_LT(peak, own * kMostMemoryRatio);
  }
  EXPECT_THAT(log, HasSubstr("/" + added.back() + "/icon/"));
  EXPECT_THAT(log, testing::Not(HasSubstr("Playing ")));
  const engine::Picture shown = engine::DecodePicture(io::ReadFile(screen));
  int iconPixels = 0;
  for (const engine::Color32& pixel : shown.pixels) {
    iconPixels += std::abs(pixel.r - kIconColor.r) + std::abs(pixel.g - kIconColor.g) +
                      std::abs(pixel.b - kIconColor.b) <
                  24;
  }
  fmt::print("{} pixels of the icons' colour on the scrolled menu\n", iconPixels);
  // The last three cards at least, each icon about 150 pixels square.
  EXPECT_GT(iconPixels, 3 * 120 * 120);
}

// Four small frames and two hours of sound: a few megabytes to download, and more than a gigabyte decoded.
TEST_F(HeavyServer, RefusesAVideoLongerThanAnInterstitialFromItsHeader) {
  std::string log;
  const double own = PeakAtTheMenu(log);
  io::WriteFile(Site("media/long.mp4"), test::LongSoundVideo(7200));
  Json promotion = Json::Parse(io::ReadFile(Site("promotion.json")));
  Json video = (*promotion.Find("interstitials"))[0];
  video.Find("materials")->Set("vid", "{server}/media/long.mp4");
  promotion.Set("interstitials", Json::Array().Add(video));
  io::WriteFile(Site("promotion.json"), promotion.DumpIndented());

  const double peak = PeakAtTheMenu(log);
  fmt::print("Peak megabytes at the menu: {:.0f} on the sample's own server, {:.0f} with the long video\n",
             own, peak);
  if (kIsMemoryMeasured) {
    EXPECT_LT(peak, own * kMostMemoryRatio);
  }
  EXPECT_THAT(log,
              HasSubstr("Cannot use the video from " + app.serverUrl +
                        "/media/long.mp4: The video lasts 7200 seconds, longer than the 60 that is played"));
  EXPECT_THAT(io::ListFiles(app.folder / "data/files/more_game/video"), testing::IsEmpty());
}

}  // namespace
}  // namespace playpen
