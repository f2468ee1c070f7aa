#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "sample_app.h"
#include "seed.h"

namespace playpen {
namespace {

using test::Area;
using test::Journey;
using test::Point;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kFrames = 500;
/// A sanitizer holds freed memory back for a while, so memory is measured in the release build alone.
constexpr bool kIsMemoryMeasured = false;
#else
constexpr int kFrames = 4'000;
constexpr bool kIsMemoryMeasured = true;
#endif
/// Each plays `kFrames` of touches from a fresh start, so that --gtest_random_seed=N plays what seed N played
/// here. The touches of 9 end in Dress Up with the coin-cost popup open on its too-few-coins view.
const std::vector<unsigned> kSeeds = {1, 2, 3, 9};
constexpr int kCheckpoints = 10;
constexpr char kCheckpoint[] = "Nobody receives the message Memory";
/// What the memory may grow by between the first and the last checkpoint.
constexpr double kGrowthMegabytes = 24;
/// For every animation to end and every screen to settle.
constexpr int kRestFrames = 600;
/// The close buttons of the coin offer, the parental gate and the daily bonus on the menu; a tap on one where
/// that screen is not open hits nothing, or opens the coin offer, which the tap after next closes.
const std::vector<Point> kMenuCloseButtons = {{1058, 650}, {1278, 686}, {978, 578}};
/// In a game, the cancel buttons of the coin-cost popup, with enough coins and with too few; then comes the
/// party's way home, which the party at the end of a game lays over the game's own.
const std::vector<Point> kGameCloseButtons = {{591, 152}, {681, 152}};
constexpr Point kHudHome{75, 696};
/// The cards, which would take random touches into a game and out of the menu's reach, with room for their
/// sway.
const std::vector<Area> kCards = {{{100, 110}, {1265, 600}}};

struct Place {
  const char* name;
  Point card;           ///< None for the menu.
  const char* arrival;  ///< The log's line that tells of it.
  Point partyHome = test::kPartyHome;
};

class RandomTouches : public testing::TestWithParam<Place> {
 protected:
  /// One seed's touches from a fresh start, and the checks after them.
  void Play(unsigned seed);

  test::SampleApp app;
};

void RandomTouches::Play(unsigned seed) {
  const Place& place = GetParam();
  const bool isMenu = !place.card.x;
  engine::io::RemoveFolder(app.folder / "data");
  std::minstd_rand dice(seed);

  Journey journey;
  journey.ClaimTheBonus();
  if (place.card.x == test::kTumbleCard.x) journey.Idle(30).Tap(place.card).Wait("Installed Tumble");
  if (!isMenu) journey.Idle(30).Tap(place.card).Wait(place.arrival);
  for (int i = 0; i < kCheckpoints; ++i) {
    journey.Scribble(kFrames / kCheckpoints, dice, isMenu ? kCards : test::kWaysOut).Mark("Memory");
  }
  // Whatever the touches left open closes, and the way on still answers.
  journey.Idle(kRestFrames).Mark("Probe");
  std::vector<Point> closeButtons = isMenu ? kMenuCloseButtons : kGameCloseButtons;
  if (!isMenu) closeButtons.push_back(place.partyHome);
  for (const Point button : closeButtons) journey.Tap(button).Idle(kRestFrames / 4);
  journey.Tap(isMenu ? test::kWashCard : kHudHome).Wait(isMenu ? "Playing Wash" : "At the menu");
  journey.Idle(30).Quit();

  // So that a probe that is not answered ends the run. Waits hold the file but not the frames, and a start or
  // a download that takes real time may spend thousands of them.
  constexpr int kSpareFrames = 100'000;
  const auto program = app.Start(journey, {}, {"--frames", std::to_string(journey.frames() + kSpareFrames)});
  std::vector<double> megabytes;
  for (int i = 0; i < kCheckpoints; ++i) {
    program->AwaitLine(kCheckpoint);
    megabytes.push_back(test::ResidentMegabytes(program->processId()));
  }
  const test::ProgramResult result = program->Wait();
  fmt::print("Seed {}: resident megabytes at each checkpoint: {:.0f}\n", seed, fmt::join(megabytes, " "));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::size_t probe = result.output.find("Nobody receives the message Probe");
  ASSERT_NE(probe, std::string::npos);
  EXPECT_THAT(result.output.substr(probe), testing::HasSubstr(isMenu ? "Playing Wash" : "At the menu"))
      << "something still covers the screen after the touches; the log ends:\n"
      << result.output.substr(result.output.size() - std::min<std::size_t>(result.output.size(), 6'000));
  if (kIsMemoryMeasured) {
    EXPECT_LT(megabytes.back(), megabytes[1] + kGrowthMegabytes);
  }
}

TEST_P(RandomTouches, CrashNothingLeaveNoMaskUpAndKeepMemoryFlat) {
  for (const unsigned seed : test::RandomSeeds(kSeeds)) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    Play(seed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , RandomTouches,
    testing::Values(Place{"Menu", {}, "At the menu"}, Place{"Wash", test::kWashCard, "Playing Wash"},
                    Place{"DressUp", test::kDressUpCard, "Playing DressUp"},
                    Place{"Tumble", test::kTumbleCard, "Playing Tumble", test::kTumblePartyHome}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace playpen
