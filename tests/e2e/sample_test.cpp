#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/picture.h"
#include "sample_app.h"
#include "support/folders.h"

namespace playpen {
namespace {

using test::Journey;
using test::kDressUpCard;
using test::kPartyHome;
using test::kTumbleCard;
using test::kTumblePartyHome;
using test::kWashCard;
using test::Point;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The menu, and what every game has around it.
/// For the party's buttons, which come last.
constexpr int kPartyFrames = 150;
constexpr int kSettleFrames = 30;

/// Answers the part of `log` after the lines that hold each of `texts`, in their order; fails the test at the
/// first that is missing.
std::string_view Expect(std::string_view log, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    const std::size_t at = log.find(text);
    EXPECT_NE(at, std::string_view::npos) << "no \"" << text << "\" where it belongs";
    if (at == std::string_view::npos) return {};
    log.remove_prefix(at + text.size());
  }
  return log;
}

/// From a card on the menu to the party at the game's end, and home again.
Journey& PlayAndGoHome(Journey& journey, Point card, const std::string& game, const std::string& recording,
                       Point home = kPartyHome) {
  return journey.Idle(kSettleFrames)
      .Tap(card)
      .Wait("Playing " + game)
      .Play(recording)
      .Wait("Won " + game)
      .Idle(kPartyFrames)
      .Tap(home)
      .Wait("At the menu");
}

/// Writes the files of the README's first mini-game into `project`, and its entries into the summary, as a
/// content maker copies them: each block of code follows the paragraph that names its file, but for the
/// summary's entry.
void FollowTheReadmesFirstGame(test::Project& project) {
  const std::string readme = engine::io::ReadFile(test::SourcePath("README.md"));
  const std::size_t start = readme.find("## A first mini-game");
  const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
  const std::vector<std::string> parts = engine::text::Split(section, "```");
  const std::string summaryPath = project.path() + "/summary.json";
  engine::Json summary = engine::Json::Parse(engine::io::ReadFile(summaryPath));
  for (std::size_t i = 1; i + 1 < parts.size(); i += 2) {
    const std::string code = parts[i].substr(parts[i].find('\n') + 1);
    const std::string before = parts[i - 1].substr(0, parts[i - 1].find_last_not_of('\n') + 1);
    const std::string paragraph = before.substr(before.rfind("\n\n") + 2);
    const std::size_t file = paragraph.find("`Assets/Game/Balloon/");
    if (file != std::string::npos) {
      project.Write(paragraph.substr(file + 1, paragraph.find('`', file + 1) - file - 1), code);
    } else if (code.starts_with("\"Balloon\"")) {
      summary.Set("gameconfig", engine::Json(summary["gameconfig"])
                                    .Set("Balloon", engine::Json::Parse("{" + code + "}")["Balloon"]));
      summary.Set("gamelist", engine::Json(summary["gamelist"]).Add("Balloon"));
    }
  }
  project.Write("summary.json", summary.Dump());
}

class Sample : public testing::Test {
 protected:
  test::ProgramResult Run(const Journey& journey) {
    const test::ProgramResult result = app.Run(journey);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(test::UnexpectedErrors(result.output), IsEmpty());
    return result;
  }

  test::SampleApp app;
};

TEST_F(Sample, AChildPlaysEveryGameAndTheAppTakesAnUpdateAndAHotFix) {
  // A first start: the bonus, the two built-in games, and the third after its download.
  Journey first;
  first.ClaimTheBonus();
  PlayAndGoHome(first, kWashCard, "Wash", "wash.input");
  PlayAndGoHome(first, kDressUpCard, "DressUp", "dress_up.input");
  first.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1");
  PlayAndGoHome(first, kTumbleCard, "Tumble", "tumble.input", kTumblePartyHome).Quit();
  const std::string firstLog = Run(first).output;
  Expect(firstLog, {"Coins: 20", "Won Wash", "Coins: 30", "Won DressUp", "Coins: 40",
                    "Installed Tumble, version 1", "Won Tumble", "Coins: 50", "At the menu"});
  Expect(firstLog, {"Tumble needs", "Installed Tumble"});

  // A new edition of a built-in game, which comes in while the menu shows. The bonus is not offered again on
  // the same day.
  const std::string washMain = app.project.path() + "/Assets/Game/Wash/LuaScripts/GameMain.lua.txt";
  app.project.Write("Assets/Game/Wash/pack.json", R"({"version": 2})")
      .Write("Assets/Game/Wash/LuaScripts/GameMain.lua.txt",
             engine::io::ReadFile(washMain) + "\nprint(\"Wash, second edition\")\n");
  app.Publish();
  Journey second;
  second.Wait("At the menu").Wait("Installed Wash, version 2").Idle(kSettleFrames);
  second.Tap(kWashCard).Wait("Playing Wash").Idle(kSettleFrames).Quit();
  const std::string secondLog = Run(second).output;
  Expect(secondLog, {"daily gift NOT ready for claim", "At the menu", "Installed Wash, version 2",
                     "Wash, second edition", "Playing Wash"});

  // A hot fix, which the app fetches now and applies at its next start.
  const std::string summary = app.project.path() + "/summary.json";
  auto pointer = engine::Json::Object()
                     .Set("url", "{server}/fix/1/fix.zip")
                     .Set("luaCmd", "print('Hot fix ' .. Preferences.GetInt('coins', 0))");
  app.project.Write("summary.json",
                    engine::Json::Parse(engine::io::ReadFile(summary)).Set("hotfixInfo", pointer).Dump());
  app.Publish();
  app.PublishArchive("fix/1/fix.zip", {{"notes/fix.txt", "mended"}});
  Journey third;
  third.Wait("-> ToBeCopied").Quit();
  EXPECT_THAT(Run(third).output, Not(HasSubstr("Hot fix")));

  // A restart: the fix is applied before the menu, and the coins and the downloaded game are still there.
  Journey fourth;
  PlayAndGoHome(fourth.Wait("At the menu"), kTumbleCard, "Tumble", "tumble.input", kTumblePartyHome).Quit();
  const std::string fourthLog = Run(fourth).output;
  Expect(fourthLog, {"Hot fix 50", "At the menu", "Playing Tumble", "Coins: 60"});
  EXPECT_THAT(fourthLog, Not(HasSubstr("Installed")));
  EXPECT_EQ(engine::io::ReadFile(app.folder / "data/files/AssetBundle/notes/fix.txt"), "mended");
}

TEST_F(Sample, TheReadmesFirstGameGetsItsOwnCardAndPlays) {
  constexpr Point kBalloonCard{1260, 358};
  constexpr Point kBear{681, 384};
  FollowTheReadmesFirstGame(app.project);
  // The card's picture is where the menu fetches it, on a server that serves Services/ as it stands.
  const engine::Json summary =
      engine::Json::Parse(engine::io::ReadFile(app.project.path() + "/summary.json"));
  const engine::Json* config = summary["gameconfig"].Find("Balloon");
  ASSERT_TRUE(config && config->Has("icon")) << "The README gives the game no picture for its card";
  const engine::Json& icon = (*config)["icon"];
  EXPECT_TRUE(engine::io::FileExists(fmt::format("{}/Services/icon/Balloon/{}/{}", app.project.path(),
                                                 icon["version"].AsInteger(), icon["filename"].AsString())));
  app.Publish();
  Journey journey;
  journey.ClaimTheBonus().Idle(kSettleFrames).Tap(kBalloonCard).Wait("Installed Balloon, version 1");
  journey.Idle(kSettleFrames).Tap(kBalloonCard).Wait("Playing Balloon");
  for (int tap = 0; tap < 5; ++tap) journey.Idle(kSettleFrames).Tap(kBear);
  journey.Wait("Won Balloon").Wait("At the menu").Quit();
  const std::string log = Run(journey).output;
  Expect(log, {"save icon :Balloon", "Playing Balloon", "Won Balloon", "Coins: 30"});
}

TEST_F(Sample, WithoutItsServersTheAppStartsAndTheBuiltInGamesPlay) {
  app.StopServices();
  Journey journey;
  PlayAndGoHome(journey.ClaimTheBonus(), kWashCard, "Wash", "wash.input").Quit();
  const test::ProgramResult result = app.Run(journey);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  Expect(result.output, {"summary.json", "Coins: 20", "Won Wash", "Coins: 30", "At the menu"});
  // Each request that fails says so.
  for (const std::string& error : test::UnexpectedErrors(result.output)) {
    EXPECT_THAT(error, HasSubstr(app.serverUrl));
  }
}

TEST_F(Sample, AGameThatTheServedSummaryListsWithoutItsEntryIsLeftOffTheMenu) {
  // The packer refuses such a list, but a summary on the server may be edited by hand.
  const std::string served = app.folder / "site/summary";
  engine::Json summary = engine::Json::Parse(engine::io::ReadFile(served));
  summary.Find("gamelist")->Add("Shpaes");
  engine::io::WriteFile(served, summary.Dump());

  Journey journey;
  journey.ClaimTheBonus().Idle(kSettleFrames).Tap(kWashCard).Wait("Playing Wash").Quit();
  // Waits hold the input but not the frames, so a menu that never comes ends the run.
  constexpr int kSpareFrames = 3000;
  const test::ProgramResult result =
      app.Start(journey, {}, {"--frames", std::to_string(journey.frames() + kSpareFrames)})->Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(test::UnexpectedErrors(result.output), IsEmpty());
  Expect(result.output,
         {"Shpaes is in the summary's gamelist but not in its gameconfig", "At the menu", "Playing Wash"});
}

TEST_F(Sample, OnATallScreenTheWashPhotoIsWhatTheLensShows) {
  const std::vector<std::string> tall = {"--size", "768x1363"};
  // The first start on that screen: the bonus, then the Wash card.
  const auto toWash = [] {
    Journey journey;
    journey.Wait("At the menu").Idle(200).Tap({168, 763}).Idle(400).Tap({684, 1281});
    journey.Wait("The daily bonus has closed").Idle(kSettleFrames).Tap({172, 663}).Wait("Playing Wash");
    return journey;
  };
  // The photo is taken half a second after the camera's tap; until then nothing moves in the lens.
  constexpr int kCameraTap = 686;
  constexpr int kShutterFrames = 34;

  Journey beforeTheTap = toWash();
  beforeTheTap.Play("wash_portrait.input", kCameraTap).Idle(kShutterFrames).Quit();
  const std::string screen = app.folder / "screen.png";
  std::vector<std::string> options = tall;
  options.insert(options.end(), {"--screenshot", screen});
  EXPECT_EQ(app.Start(beforeTheTap, {}, options)->Wait().exitCode, 0);

  engine::io::RemoveFolder(app.folder / "data");
  Journey wholeGame = toWash();
  wholeGame.Play("wash_portrait.input").Wait("Won Wash").Quit();
  EXPECT_EQ(app.Start(wholeGame, {}, tall)->Wait().exitCode, 0);

  const engine::Picture photo =
      engine::DecodePicture(engine::io::ReadFile(app.folder / "data/files/Photos/piglet.png"));
  const engine::Picture shown = engine::DecodePicture(engine::io::ReadFile(screen));
  // The lens is 500 x 540 units, 50 below the middle of a UI 1818 units high, which the game lowers by 369
  // for the floor to stay in place: so many pixels, there.
  constexpr float kUnitsToAPixel = 1818.f / 1363;
  ASSERT_NEAR(photo.width, 500 / kUnitsToAPixel, 1);
  ASSERT_NEAR(photo.height, 540 / kUnitsToAPixel, 1);
  const int left = 384 - photo.width / 2;
  const int bottom = static_cast<int>(681.5f - (50 + 369) / kUnitsToAPixel) - photo.height / 2;
  // Half a pixel apart at most, so a pixel of the photo may match one of its neighbours on the screen.
  const auto isShown = [&](int x, int y) {
    const engine::Color32 a = photo.At(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const engine::Color32 b = shown.At(left + x + dx, bottom + y + dy);
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 24) return true;
      }
    }
    return false;
  };
  int unlike = 0;
  for (int y = 0; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) unlike += !isShown(x, y);
  }
  EXPECT_LT(unlike, photo.width * photo.height / 100) << "of " << photo.width * photo.height << " pixels";
}

// Whenever the app stops a game for its memory, in its entry's start or in a behaviour's once its scene is
// there, the child is back at the menu, and the game is not taken for a damaged one.
TEST(SampleStops, AGameStoppedAtAnyMomentOfItsStartLeavesTheChildAtTheMenu) {
  constexpr std::string_view kHoard = "local kept = {} for i = 1, 1e9 do kept[i] = { i } end\n";
  const std::pair<const char*, const char*> places[] = {
      {"Assets/Game/Wash/LuaScripts/GameMain.lua.txt", "function GameMain.Start()\n"},
      {"Assets/Game/Wash/LuaScripts/Wash.lua.txt", "function Wash:Start()\n"},
  };
  for (const auto& [file, start] : places) {
    test::SampleApp app([&](test::Project& project) {
      std::string script = engine::io::ReadFile(project.path() + "/" + file);
      script.insert(script.find(start) + std::string_view(start).size(), kHoard);
      project.Write(file, script);
    });
    Journey journey;
    journey.ClaimTheBonus()
        .Idle(kSettleFrames)
        .Tap(kWashCard)
        .Wait("Wash was stopped")
        .Wait("At the menu")
        .Quit();
    const auto result = app.Start(journey, {}, {"--frames", "3000"})->Wait();
    EXPECT_EQ(result.exitCode, 3) << file << result.output;  // The run had to stop a script.
    Expect(result.output, {"The game \"Wash\" goes back to the menu", "Wash was stopped", "At the menu"});
    EXPECT_THAT(result.output, Not(HasSubstr("could not start"))) << file;
  }
}

}  // namespace
}  // namespace playpen
