#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "engine/asset/bundle_file.h"
#include "engine/io/files.h"
#include "sample_app.h"

namespace playpen {
namespace {

using test::Journey;
using test::kTumbleCard;

constexpr int kSettleFrames = 30;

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
  EXPECT_TRUE(test::ComeInOrder(
      result.output, {"Can't Load AssetBundle(tumble/scenes_ab)", "Tumble could not start",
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
  EXPECT_TRUE(test::ComeInOrder(result.output, {"Tumble could not start", "At the menu"})) << result.output;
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
  EXPECT_TRUE(test::ComeInOrder(result.output, {"Tumble could not start", cannot, "At the menu",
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
  EXPECT_TRUE(test::ComeInOrder(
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

/// The sample's main app on a device whose installed files are then damaged.
class DamagedMainApp : public testing::Test {
 protected:
  std::string Installed(const std::string& path) const {
    return app.folder / ("data/files/AssetBundle/mainapp/" + path);
  }
  /// As the latest publication packed it.
  std::string Published(const std::string& path) const {
    return app.folder / ("release/app/StreamingAssets/AssetBundle/mainapp/" + path);
  }

  test::ProgramResult RunAtMost(const Journey& journey) {
    return app.Start(journey, {}, {"--frames", std::to_string(journey.frames() + kSpareFrames)})->Wait();
  }

  /// For a start to reach the menu and to fetch what it needs, beyond what its journey plays.
  static constexpr int kSpareFrames = 3000;
  test::SampleApp app;
};

TEST_F(DamagedMainApp, ScriptsWrittenOverAreFetchedAgainByTheBuiltInOne) {
  // A main app from the server, whose scripts are not the built-in ones.
  constexpr int kVersion = 5;
  const std::string launch = app.project.path() + "/Assets/MainApp/LuaScripts/App/Launch.lua.txt";
  engine::io::WriteFile(launch, engine::io::ReadFile(launch) + "\n-- The fifth.\n");
  app.project.Write("Assets/MainApp/pack.json", fmt::format(R"({{"version": {}}})", kVersion));
  app.Publish();
  Journey install;
  install.Wait(fmt::format("Installed mainapp, version {}", kVersion)).Wait("At the menu").Quit();
  ASSERT_EQ(RunAtMost(install).exitCode, 0);
  ASSERT_EQ(engine::io::ReadFile(Installed("mainapp/luascripts_ab")),
            engine::io::ReadFile(Published("mainapp/luascripts_ab")));

  engine::io::WriteFile(Installed("mainapp/luascripts_ab"), "Loading...\n");
  Journey mend;
  mend.Wait(fmt::format("Installed mainapp, version {}", kVersion)).Wait("At the menu").Quit();
  const test::ProgramResult mended = RunAtMost(mend);
  EXPECT_EQ(mended.exitCode, 0) << mended.output;
  EXPECT_THAT(mended.output, testing::HasSubstr(fmt::format(
                                 "The installed main app, version {}, is damaged: mainapp/luascripts_ab "
                                 "has 11 bytes, where its manifest gives",
                                 kVersion)));
  EXPECT_THAT(mended.output, testing::HasSubstr("The built-in one, version 1, is installed in its place, and "
                                                "fetches the newest"));
  EXPECT_THAT(mended.output, testing::Not(testing::HasSubstr("not installed again")));
  EXPECT_EQ(engine::io::ReadFile(Installed("mainapp/luascripts_ab")),
            engine::io::ReadFile(Published("mainapp/luascripts_ab")));

  Journey again;
  again.Wait("At the menu").Quit();
  const test::ProgramResult whole = RunAtMost(again);
  EXPECT_EQ(whole.exitCode, 0) << whole.output;
  EXPECT_THAT(whole.output, testing::Not(testing::HasSubstr("damaged")));
  EXPECT_THAT(whole.output, testing::Not(testing::HasSubstr("Installed mainapp")));
}

TEST_F(DamagedMainApp, ChangedBytesInItsArtAreRestoredFromTheBuiltInCopyBeforeTheBonusShows) {
  // The first start shows the daily bonus, which is left for later.
  Journey first;
  first.Wait("At the menu").Quit();
  ASSERT_EQ(RunAtMost(first).exitCode, 0);

  // Four bytes in the middle of a picture of the bonus, with the bundle's length unchanged.
  const std::string art = Installed("mainapp/art_ab");
  const std::string whole = engine::io::ReadFile(art);
  std::string damaged = whole;
  const engine::BundleFile bundle = engine::BundleFile::Open(art);
  const auto gift = std::ranges::find(bundle.entries(), std::string("Assets/MainApp/Art/gift_1.png"),
                                      &engine::BundleFile::Entry::path);
  ASSERT_NE(gift, bundle.entries().end());
  for (std::uint64_t at = gift->offset + gift->size / 2; at < gift->offset + gift->size / 2 + 4; ++at)
    damaged[at] = static_cast<char>(~damaged[at]);
  engine::io::WriteFile(art, damaged);

  Journey bonus;
  bonus.ClaimTheBonus().Quit();
  const test::ProgramResult result = RunAtMost(bonus);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(
      result.output,
      testing::HasSubstr("The installed main app, version 1, is damaged: mainapp/art_ab has the MD5 "));
  EXPECT_THAT(result.output, testing::HasSubstr("The built-in copy of that bundle is restored"));
  EXPECT_TRUE(test::ComeInOrder(result.output, {"is restored", "At the menu", "The daily bonus has closed"}))
      << result.output;
  EXPECT_EQ(engine::io::ReadFile(art), whole);
  EXPECT_THAT(test::UnexpectedErrors(result.output), testing::IsEmpty());
}

}  // namespace
}  // namespace playpen
