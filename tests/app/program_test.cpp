/*
 * Runs the built program as a separate process and judges it by what it leaves behind: its exit
 * code, its output and the screenshot of its last frame. Each test has its own temporary folder,
 * which holds the app, its data and the files named on the command line. The fixture writes a bare
 * app there, and tests that need a script pack another one into the same folder before they start
 * the program. What happens during a run is planned in an input file, whose lines begin with the
 * frame they belong to.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "engine/io/files.h"
#include "engine/render/picture.h"
#include "support/folders.h"
#include "support/packed_project.h"
#include "support/program.h"
#include "support/virtual_display.h"

namespace playpen {
namespace {

using Arguments = std::vector<std::string>;
using testing::HasSubstr;

/// The real program, on an app whose first scene is a red screen with the app object.
class Playpen : public testing::Test {
 protected:
  Playpen() {
    folder.Write("app/Resources/Scenes/Main.scene", R"({"children": [
      {"name": "App", "components": [{"type": "QVApplication"}]},
      {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [1, 0, 0, 1]}]}]})");
  }

  Arguments Command(const Arguments& options) {
    Arguments command = {test::BuildPath("bin/playpen"), "--app", folder / "app", "--data", folder / "data"};
    command.insert(command.end(), options.begin(), options.end());
    return command;
  }

  // Each call writes the same input.txt, so a run has one such message. `CallbackIn(5,
  // "0#$##$#154")` gives the line "5 message _KXLibraryOrrin_ Native_Callback 0#$##$#154".
  std::string CallbackIn(int frame, const std::string& message) {
    return folder.Write("input.txt",
                        std::to_string(frame) + " message _KXLibraryOrrin_ Native_Callback " + message);
  }

  // The size is asserted first, since the pixel is read at the far corner of the expected size. A
  // failed assertion leaves only this helper, and the calling test goes on.
  void ExpectRedScreenshot(int width, int height) {
    const engine::Picture picture = engine::DecodePicture(engine::io::ReadFile(screenshot));
    ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(width, height));
    EXPECT_EQ(picture.At(width - 1, height - 1), (engine::Color32{255, 0, 0, 255}));
  }

  /// Packs into `folder` an app of the whole program whose container runs `commonMain`.
  void PackAppWithCommonMain(std::string_view commonMain) {
    test::Project project;
    project.Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"name": "GameLaunch", "components": [
      {"type": "LuaBehaviourMain", "luaScript": "Assets/MainApp/LuaScripts/Launch.lua.txt"}]})");
    // Launch and GameMain do nothing here, so what a test sees a script do comes from
    // `commonMain`.
    project.Write("Assets/MainApp/LuaScripts/Launch.lua.txt", "return {New = function() return {} end}");
    project.Write("Assets/MainApp/LuaScripts/GameMain.lua.txt", "GameMain = {Start = function() end}");
    project.Write("Assets/MainApp/LuaScripts/CommonMain.lua.txt", commonMain);
    project.PackWhole(folder.path());
  }

  // Declared before `screenshot`, whose initialiser uses it.
  test::TemporaryFolder folder;
  const std::string screenshot = folder / "last.png";
};

TEST_F(Playpen, RunsExactlyTheFramesAskedForAndSavesTheLast) {
  // The message is due in frame 5, so a run of 4 frames must end without its output and one of 5
  // must still play it. Together they catch a count that is off by one either way.
  for (const auto& [frames, reachesTheLine] : {std::pair{"4", false}, {"5", true}}) {
    const auto result =
        test::RunProgram(Command({"--headless", "--size", "64x48", "--step", "0.02", "--frames", frames,
                                  "--screenshot", screenshot, "--input", CallbackIn(5, "0#$##$#154")}));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("OnBannerHide") != std::string::npos, reachesTheLine) << result.output;
    ExpectRedScreenshot(64, 48);
  }
}

TEST_F(Playpen, DrawsInARealWindowUntilThePhoneEndsIt) {
  test::VirtualDisplay display;
  // No --frames is given: the message in frame 3 has to end the run.
  const auto result = test::RunProgram(
      Command({"--size", "320x200", "--screenshot", screenshot, "--input", CallbackIn(3, "0#$##$#16")}),
      display.environment());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  ExpectRedScreenshot(320, 200);
}

TEST_F(Playpen, AScriptSeesThePhoneFileAndTheInputFileAndChoosesTheExitCode) {
  PackAppWithCommonMain(R"(
    function Update()
      if not Input.pointerHeld then return end
      QVUtils.OpenURL("https://example.org/" .. QVUtils.GetChannelName(), false)
      Application.Quit(math.floor(Input.pointerPosition.x))
    end)");
  // The pointer goes down in frame 1 at x = 42, which the script returns as the exit code. The
  // phone file's answer "SHOP" ends the address that the script opens.
  const auto result = test::RunProgram(Command({"--headless", "--size", "64x48", "--step", "0.02", "--phone",
                                                folder.Write("phone.json", R"({"126": "SHOP"})"), "--input",
                                                folder.Write("input.txt", "1 down 0 42 7")}));
  EXPECT_EQ(result.exitCode, 42) << result.output;
  EXPECT_THAT(result.output, HasSubstr("phone: 1 https://example.org/SHOP\n"));
}

TEST_F(Playpen, ThePhoneLogsAQuestionAgainOnlyWhenItsAnswerChanges) {
  // Whether a reward video is ready (52) is asked every frame, as a video button does; whether the banner
  // shows (36) changes when it is shown (12).
  PackAppWithCommonMain(R"(
    local frames = 0
    function Update()
      frames = frames + 1
      QVUtils.CallAction_Retstr(52, "")
      QVUtils.CallAction_Retstr(36, "")
      if frames == 3 or frames == 4 then QVUtils.CallAction_Void(12, "banner") end
      if frames == 8 then Application.Quit(0) end
    end)");
  // The script runs for 8 frames. Question 52 keeps its answer and is logged once. Question 36 is
  // asked before the banner is shown in frame 3, so its new answer first turns up in frame 4,
  // which makes two lines. The two calls of 12 are no questions, and both are logged.
  const auto result = test::RunProgram(Command({"--headless", "--size", "64x48", "--step", "0.02"}));
  // The line break in `line` makes a match run to the end of its line, so a call with a longer
  // argument is not counted.
  const auto count = [&](std::string_view line) {
    std::size_t found = 0;
    for (std::size_t at = result.output.find(line); at != std::string::npos;
         at = result.output.find(line, at + 1))
      ++found;
    return found;
  };
  EXPECT_EQ(count("phone: 52 \n"), 1u) << result.output;
  EXPECT_EQ(count("phone: 36 \n"), 2u) << result.output;
  EXPECT_EQ(count("phone: 12 banner\n"), 2u) << result.output;
}

TEST_F(Playpen, EndsInOrderOnASignal) {
  test::Program program(Command(
      {"--headless", "--size", "8x8", "--screenshot", screenshot, "--input", CallbackIn(1, "0#$##$#154")}));
  // Waiting for output from frame 1 ensures that the signal meets a program already running its
  // frames, not one still starting up.
  program.AwaitLine("OnBannerHide");
  program.Signal(SIGINT);
  EXPECT_EQ(program.Wait().exitCode, 0);
  ExpectRedScreenshot(8, 8);
}

TEST_F(Playpen, FailsNamingTheWaitThatTheRunEndedOn) {
  struct Case {
    const char* input;
    int exitCode;
    // Set only where a further line follows the wait that was not met.
    bool holdsLinesBack = false;
  };
  // The banner's callback logs "OnBannerHide!!!!". A wait that the run never reaches holds nothing back.
  const Case cases[] = {
      {"1 message _KXLibraryOrrin_ Native_Callback 0#$##$#154\n2 wait OnBannerHide\n3 text a", 0},
      {"# the line of the wait counts\n2 wait never said\n3 text a", 1, true},
      {"# and the last line of a file is one too\n2 wait never said", 1},
      {"9 wait said too late", 0}};
  for (const auto& [input, exitCode, holdsLinesBack] : cases) {
    const auto result = test::RunProgram(Command({"--headless", "--size", "8x8", "--step", "0.02", "--frames",
                                                  "5", "--input", folder.Write("play.txt", input)}));
    EXPECT_EQ(result.exitCode, exitCode) << result.output;
    // The text waited for shows up in the output only through the error message, so it must be
    // absent from the runs that succeed.
    EXPECT_EQ(result.output.find("never said") != std::string::npos, exitCode != 0) << result.output;
    if (exitCode != 0) {
      EXPECT_THAT(result.output, HasSubstr("play.txt:2: the run ended waiting for \"never said\""));
    }
    EXPECT_EQ(result.output.find("the lines after it were not played") != std::string::npos, holdsLinesBack)
        << result.output;
  }
}

TEST_F(Playpen, AnswersBadArgumentsAndInputWithOneLine) {
  const std::pair<Arguments, std::string> cases[] = {
      {{"--headless", "--size", "100"}, "--size"},
      {{"--headless", "--size", "0x99999"}, "--size"},
      {{"--headless", "--step", "nan"}, "--step"},
      {{"--headless", "--frames", "-1"}, "--frames"},
      {{"--headless", "--services", "nowhere"}, "--services"},
      {{"--headless", "--fly"}, "--fly"},
      {{"--headless", "--input", folder / "missing.txt"}, "missing.txt"},
      {{"--headless", "--input", folder.Write("bad.txt", "\n1 jump")}, "bad.txt:2"},
      {{"--headless", "--phone", folder.Write("phone.json", "{]")}, "phone.json"},
      {{"--headless", "--java", "."}, "Java runtime"},
      {{"--headless", "--frames", "1", "--screenshot", folder / "bad.txt/shot.png"}, "bad.txt"},
      {{}, "no display"}};
  // Keeps the display and Java settings of the machine running the tests from deciding the
  // outcome; the case without options needs there to be no display.
  const test::Environment bare = {{"DISPLAY", std::nullopt},
                                  {"WAYLAND_DISPLAY", std::nullopt},
                                  {"XDG_RUNTIME_DIR", std::nullopt},
                                  {"SDL_VIDEODRIVER", std::nullopt},
                                  {"JAVA_HOME", folder / "no-java"}};
  for (const auto& [options, mention] : cases) {
    const auto result = test::RunProgram(Command(options), bare);
    EXPECT_EQ(result.exitCode, 1) << mention;
    EXPECT_THAT(result.output, HasSubstr(mention));
    // Exactly one line break: a message without one fails, as does one with further lines after
    // it.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  }
}

TEST_F(Playpen, SaysWhenAFolderIsNoApp) {
  // Takes away the scene that the fixture wrote, while the app folder itself stays.
  engine::io::RemoveFolder(folder / "app/Resources");
  const auto result = test::RunProgram(Command({"--headless"}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.output, HasSubstr("first scene"));
}

TEST_F(Playpen, HasHelp) {
  // Bypasses `Command`, as help has to work without an app or a data folder.
  const auto result = test::RunProgram({test::BuildPath("bin/playpen"), "--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.output, HasSubstr("--screenshot FILE"));
}

}  // namespace
}  // namespace playpen
