#include <gmock/gmock.h>

#include <filesystem>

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

TEST(DamagedPack, AGameThatLostAFileOffersItsDownloadAgainAndThenPlays) {
  test::SampleApp app;
  Journey install;
  install.ClaimTheBonus().Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1").Quit();
  ASSERT_EQ(app.Run(install).exitCode, 0);
  const std::filesystem::path scenes = app.folder / "data/files/AssetBundle/tumble/tumble/scenes_ab";
  ASSERT_TRUE(std::filesystem::remove(scenes));

  Journey mend;
  mend.Wait("At the menu")
      .Idle(kSettleFrames)
      .Tap(kTumbleCard)
      .Wait("Tumble could not start")
      .Wait("At the menu");
  mend.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Installed Tumble, version 1");
  mend.Idle(kSettleFrames).Tap(kTumbleCard).Wait("Playing Tumble").Quit();
  const test::ProgramResult result = app.Run(mend);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(ComeInOrder(result.output,
                          {"Can't Load AssetBundle(tumble/scenes_ab)", "Tumble could not start",
                           "Download Succeed ->tumble/scenes_ab", "Installed Tumble", "Playing Tumble"}))
      << result.output;
  EXPECT_TRUE(std::filesystem::exists(scenes));
}

}  // namespace
}  // namespace playpen
