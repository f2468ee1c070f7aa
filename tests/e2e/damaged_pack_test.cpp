#include <gmock/gmock.h>

#include <filesystem>

#include "engine/io/files.h"
#include "sample_app.h"

namespace playpen {
namespace {

using test::Journey;
using test::kTumbleCard;

constexpr int kSettleFrames = 30;

/// Answers whether `texts` come in `log` in their order.
bool ComeInOrder(std::string_view log, std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    const std::size_t at = log.find(text);
    if (at == std::string_view::npos) return false;
    log.remove_prefix(at + text.size());
  }
  return true;
}

/// A tap on Tumble's card fails and brings the menu back; the next fetches the game, and the one after plays
/// it.
Journey TumbleIsMendedByItsDownload() {
  Journey mend;
  mend.Wait("At the menu")
      .Idle(kSettleFrames)
      .Tap(kTumbleCard)
      .Wait("Tumble could not start")
      .Wait("At the menu");
  mend.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1");
  mend.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Playing Tumble").Quit();
  return mend;
}

TEST(DamagedPack, AGameThatLostAFileOffersItsDownloadAgainAndThenPlays) {
  test::SampleApp app;
  Journey install;
  install.ClaimTheBonus().Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1").Quit();
  ASSERT_EQ(app.Run(install).exitCode, 0);
  const std::filesystem::path scenes = app.folder / "data/files/AssetBundle/tumble/tumble/scenes_ab";
  ASSERT_TRUE(std::filesystem::remove(scenes));

  const Journey mend = TumbleIsMendedByItsDownload();
  const test::ProgramResult result = app.Run(mend);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(ComeInOrder(result.output,
                          {"Can't Load AssetBundle(tumble/scenes_ab)", "Tumble could not start",
                           "Download Succeed ->tumble/scenes_ab", "Installed Tumble", "Playing Tumble"}))
      << result.output;
  EXPECT_TRUE(std::filesystem::exists(scenes));
}

TEST(DamagedPack, AGameThatLostItsScriptsNamesItsEntryInOneLineAndTheMenuOpensAgain) {
  test::SampleApp app;
  Journey install;
  install.ClaimTheBonus().Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1").Quit();
  ASSERT_EQ(app.Run(install).exitCode, 0);
  ASSERT_TRUE(std::filesystem::remove(app.folder / "data/files/AssetBundle/tumble/tumble/luascripts_ab"));

  Journey play;
  play.Wait("At the menu")
      .Idle(kSettleFrames)
      .Tap(kTumbleCard)
      .Wait("Tumble could not start")
      .Wait("At the menu");
  const test::ProgramResult result = app.Run(play.Quit());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(ComeInOrder(result.output, {"Tumble could not start", "At the menu"})) << result.output;
  EXPECT_THAT(test::UnexpectedErrors(result.output),
              testing::ElementsAre(testing::AllOf(testing::HasSubstr("Couldn't open file"),
                                                  testing::HasSubstr("tumble/tumble/luascripts_ab")),
                                   testing::HasSubstr("The game \"Tumble\" cannot start without its own "
                                                      "Assets/Game/Tumble/LuaScripts/GameMain.lua.txt")));
}

// A script's mistake that no fetch can mend: the menu says so, and the next tap tries the game again.
TEST(DamagedPack, AGameWhoseFilesAreRightButThatCannotStartIsOfferedNoFetch) {
  test::SampleApp app;
  app.project.Write("Assets/Game/Tumble/LuaScripts/GameMain.lua.txt", R"(GameMain = {}

function GameMain.Start()
  Logged(function() require("Kit.Stage").Open("Tum" .. "bel") end)
end)");
  app.Publish();
  Journey play;
  play.ClaimTheBonus().Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1");
  play.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Tumble could not start").Wait("At the menu");
  play.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Tumble could not start").Wait("At the menu").Quit();
  // Waits hold the input but not the frames, so a tap that fetches in place of playing ends the run.
  constexpr int kSpareFrames = 3000;
  const test::ProgramResult result =
      app.Start(play, {}, {"--frames", std::to_string(play.frames() + kSpareFrames)})->Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string cannot =
      "Tumble cannot start now, though its files are right: fetching it again would not help";
  EXPECT_TRUE(ComeInOrder(result.output, {"Tumble could not start", cannot, "At the menu",
                                          "Tumble could not start", cannot, "At the menu"}))
      << result.output;
  EXPECT_THAT(result.output, testing::HasSubstr("has no scene \"Tumbel\", asked for at "
                                                "Assets/Game/Tumble/LuaScripts/GameMain.lua.txt:4;"));
  EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("local files are right")));
}

TEST(DamagedPack, AGameWhoseBundlesWereOverwrittenNamesOneAndItsNextDownloadMendsThem) {
  test::SampleApp app;
  Journey install;
  install.ClaimTheBonus().Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1").Quit();
  ASSERT_EQ(app.Run(install).exitCode, 0);
  const std::filesystem::path pack = app.folder / "data/files/AssetBundle/tumble/tumble";
  std::vector<std::filesystem::path> bundles;
  for (const auto& entry : std::filesystem::directory_iterator(pack)) bundles.push_back(entry.path());
  ASSERT_FALSE(bundles.empty());
  for (const auto& bundle : bundles) engine::io::WriteFile(bundle, "this is no bundle\n");

  const Journey mend = TumbleIsMendedByItsDownload();
  // Waits hold the input but not the frames, so a game that never plays ends the run.
  constexpr int kSpareFrames = 3000;
  const test::ProgramResult result =
      app.Start(mend, {}, {"--frames", std::to_string(mend.frames() + kSpareFrames)})->Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(ComeInOrder(
      result.output, {"Tumble could not start", "--> download_files count: " + std::to_string(bundles.size()),
                      "Installed Tumble", "Playing Tumble"}))
      << result.output;
  EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("local files are right")));
  EXPECT_THAT(result.output, testing::Not(testing::HasSubstr("cannot start without its own")));
  const std::vector<std::string> errors = test::UnexpectedErrors(result.output);
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(),
              testing::AllOf(testing::HasSubstr("The bundle tumble/luascripts_ab cannot be read"),
                             testing::HasSubstr("not a bundle")));
}

}  // namespace
}  // namespace playpen
