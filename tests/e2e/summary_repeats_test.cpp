#include <gmock/gmock.h>

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "sample_app.h"

namespace playpen {
namespace {

namespace io = engine::io;
using test::Journey;
using testing::HasSubstr;

constexpr int kSettleFrames = 30;
/// Waits hold the input but not the frames, so a menu that never comes ends the run.
constexpr int kSpareFrames = 3000;
/// Ample for a start that reaches the menu; one that floods the log with the summary's games has hundreds of
/// thousands.
constexpr long kMostLines = 5000;

long LinesOf(const std::string& log) {
  return std::ranges::count(log, '\n');
}

int LinesWith(const std::string& log, std::string_view text) {
  int count = 0;
  for (size_t at = log.find(text); at != log.npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

TEST(SummaryRepeats, AGameListedHundredsOfThousandsOfTimesLetsTheMenuComeOnlineAndFromTheStoredCopy) {
  test::SampleApp app;
  const std::string served = app.folder / "site/summary";
  engine::Json summary = engine::Json::Parse(io::ReadFile(served));
  for (int i = 0; i < 450'000; ++i) summary.Find("gamelist")->Add("Wash");
  // A key given twice, as a server that joins two texts may give it.
  std::string text = summary.Dump();
  text.insert(text.rfind('}'), R"(,"gameconfig":)" + summary["gameconfig"].Dump());
  io::WriteFile(served, text);

  Journey first;
  first.ClaimTheBonus().Idle(kSettleFrames).Tap(test::kWashCard).Wait("Playing Wash").Quit();
  Journey offline;
  offline.Wait("At the menu").Idle(kSettleFrames).Tap(test::kWashCard).Wait("Playing Wash").Quit();
  for (const Journey* journey : {&first, &offline}) {
    if (journey == &offline) app.StopServices();
    const test::ProgramResult result =
        app.Start(*journey, {}, {"--frames", std::to_string(journey->frames() + kSpareFrames)})->Wait();
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 10'000);
    EXPECT_THAT(result.output, HasSubstr("Playing Wash"));
    EXPECT_EQ(LinesWith(result.output,
                        R"(The summary's game "Wash" is listed 450001 times; only the first is kept)"),
              1);
    EXPECT_EQ(LinesWith(result.output, R"(The summary gives "gameconfig" 2 times; only the first is kept)"),
              1);
    EXPECT_LT(LinesOf(result.output), kMostLines);
  }
}

}  // namespace
}  // namespace playpen
