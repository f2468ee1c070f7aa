#include <gmock/gmock.h>

#include <csignal>

#include "engine/core/text.h"
#include "engine/io/files.h"
#include "sample_app.h"
#include "support/program.h"
#include "support/scripted_app.h"

namespace playpen {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
/// A sanitizer holds freed memory back for a while, so memory is measured in the release build alone.
constexpr bool kIsMemoryMeasured = false;
#else
constexpr bool kIsMemoryMeasured = true;
#endif

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Scripts : public testing::Test {
 protected:
  test::ProgramResult Run() {
    return test::RunProgram(app.Install({"--size", "64x64", "--step", "0.02", "--frames", "300"}));
  }

  /// The lines that begin with "said: ", without that.
  static std::vector<std::string> Said(const test::ProgramResult& result) {
    constexpr std::string_view kMark = "said: ";
    std::vector<std::string> lines;
    for (const std::string& line : engine::text::Split(result.output, "\n")) {
      if (line.starts_with(kMark)) lines.push_back(line.substr(kMark.size()));
    }
    return lines;
  }

  /// On fresh data, a game "Hog" that the container starts, and whose stop it tells. In the game's first
  /// frame its entry says "filling" and runs `hoard`, on its line 7, with a table `kept` to fill.
  void HogThatHoards(std::string_view hoard) {
    engine::io::RemoveFolder(app.installed / "data");  // Else the packs installed by a run before stay.
    app.OnStart("MainApp", R"(
      GameManager.Instance.onGameStoppedCallback:Add(function(game) print("said: stopped " .. game) end)
      GameManager.Instance:StartGame("Hog"))");
    app.OnStart("Game/Hog", fmt::format(R"(
      GameObject("Hog"):AddComponent(Coroutine_Runner):YieldAndCallback(nil, function()
        print("said: filling")
        local kept = {{}}
        {}
      end))",
                                        hoard));
  }

  test::ScriptedApp app;
};

TEST_F(Scripts, InstantiateSubscribeWaitAndQuitWithTheirOwnExitCode) {
  app.Write("Assets/MainApp/Prefabs/Toy.prefab", R"({"components": [{"type": "Coroutine_Runner"}]})");
  app.OnStart("MainApp", R"(
    local toy = Object.Instantiate(ResourcesManager.LoadMainAppResource("Prefabs/Toy.prefab"))
    local runner = toy:GetComponent(Coroutine_Runner)
    function GameMain.OnApplicationQuit() print("said: bye") end
    GameManager.Instance.onStartGameCallback:Add(function()
      print("said: event")
      local before = Time.time
      runner:YieldAndCallback(LuviaManager.Instance:RestartGame(), function()
        runner:YieldAndCallback(WaitForSeconds(1), function()
          print("said: " .. toy.name .. " waited " .. tostring(Time.time - before >= 1))
          Application.Quit(42)
        end)
      end)
    end)
    GameManager.Instance:StartGame("Ark"))");
  app.OnStart("Game/Ark", "");

  const auto result = Run();
  EXPECT_EQ(result.exitCode, 42) << result.output;
  EXPECT_THAT(Said(result), ElementsAre("event", "Toy waited true", "bye"));
}

TEST_F(Scripts, GamesShareNoGlobalsAndFallBackOnTheMainApp) {
  app.Write("Assets/MainApp/Texts/Song.txt", "lullaby").Write("Assets/Game/Barn/Texts/Song.txt", "jig");
  app.OnStart("MainApp", R"(
    owner = "container"
    local games = { "Ark", "Barn", "Ark" }
    local function startNext()
      if #games > 0 then return GameManager.Instance:StartGame(table.remove(games, 1)) end
      print("said: " .. owner)
      Application.Quit(0)
    end
    GameManager.Instance.onStartGameCallback:Add(startNext)
    startNext())");
  for (const std::string game : {"Ark", "Barn"}) {
    app.OnStart("Game/" + game, "local name = '" + game + R"('
      print(("said: %s %s %s"):format(name, owner, ResourcesManager.LoadByRelativePath("Texts/Song.txt").text))
      owner = name)");
  }

  const auto result = Run();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(Said(result), ElementsAre("Ark nil lullaby", "Barn nil jig", "Ark nil lullaby", "container"));
}

TEST_F(Scripts, TheSettingsSilenceTheLogAfterTheLaunch) {
  app.Write("Assets/Resources/SettingAsset.asset", R"({"type": "SettingAsset", "IsLogEnabled": false})");
  app.Script("MainApp", "CommonMain", R"(
    print("said: before")
    function Update() print("said: after"); Application.Quit(7) end)");
  const auto result = Run();
  EXPECT_EQ(result.exitCode, 7);
  EXPECT_THAT(Said(result), ElementsAre("before"));
  EXPECT_THAT(result.output, HasSubstr("error: SettingAsset中日志已关闭，需要调试请打开！！"));
}

TEST_F(Scripts, WithoutALaunchTemplateTheStartEndsWithAnError) {
  app.Remove("Assets/MainApp/Prefabs/GameLaunch.prefab");
  EXPECT_THAT(Run().output, testing::AllOf(HasSubstr("Prefabs/GameLaunch.prefab cannot be loaded"),
                                           Not(HasSubstr("SettingAsset中"))));
}

// The quit itself must not be what hangs: the whole end of the run has one budget. A quit handler that never
// returns spends it, and each call after it is stopped at its first instruction.
TEST_F(Scripts, TheEndOfTheRunHasOneBudgetThatStopsEveryCallAfterIt) {
  app.Write(
      "Assets/MainApp/Prefabs/Loopers.prefab", R"({"children": [)" + [] {
        std::string children;
        for (int i = 0; i < 10; ++i) {
          children += std::string(i ? "," : "") + R"({"components": [{"type": "LuaBehaviourMain",
        "luaScript": "Assets/MainApp/LuaScripts/Looper.lua.txt"}]})";
        }
        return children;
      }() + "]}");
  app.Script("MainApp", "Looper", R"(local Looper = {}
    function Looper.New() return setmetatable({}, { __index = Looper }) end
    function Looper:OnDestroy() print("said: destroying"); while true do end end
    return Looper)");
  app.OnStart("MainApp", R"(
    Object.KeepAcrossScenes(Object.Instantiate(ResourcesManager.LoadMainAppResource("Prefabs/Loopers.prefab")))
    function GameMain.OnApplicationQuit() print('said: bye'); while true do end end)");
  const auto result = test::RunProgram(app.Install({"--size", "64x64", "--step", "0.02", "--frames", "20"}));
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_THAT(result.output, HasSubstr("playpen: the run had to stop 11 scripts\n"));
  EXPECT_THAT(result.output,
              HasSubstr("GameMain.lua.txt:5: the script was stopped at the end of the run, whose 4 "
                        "seconds were spent"));
  EXPECT_THAT(result.output, HasSubstr("Looper.lua.txt:3: the script was stopped at the end of the run"));
  EXPECT_THAT(Said(result), ElementsAre("bye"));
}

// A quit handler that saves has a budget of its own, well past the second that stops a script holding the
// quit.
TEST_F(Scripts, AQuitHandlerThatNeedsTwoSecondsFinishesItsSave) {
  app.OnStart("MainApp", R"(
    print("said: running")
    function GameMain.OnApplicationQuit()
      print("said: saving")
      local started = os.clock()
      while os.clock() - started < 2 do end
      Preferences.SetInt("saved", 1)
      Preferences.Save()
      print("said: saved")
    end)");
  for (const bool bySignal : {false, true}) {
    std::vector<std::string> options = {"--size", "64x64", "--step", "0.02"};
    if (!bySignal) options.insert(options.end(), {"--frames", "20"});
    test::Program program(app.Install(options));
    program.AwaitLine("said: running");
    if (bySignal) program.Signal(SIGTERM);
    const auto result = program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(Said(result), ElementsAre("running", "saving", "saved")) << "by signal " << bySignal;
  }
}

// A game's script that takes memory without end, in its Lua values or in what it makes outside Lua, is
// stopped at its line, its memory is given back, and the container is told, so that it can go back to its
// menu.
TEST_F(Scripts, AGameThatTakesAllTheMemoryIsStoppedAtItsLineAndGivesTheMemoryBack) {
  struct Hog {
    const char* hoard;
    const char* bound;
    double fills;  ///< Megabytes at least that the hoard takes after it has begun.
  };
  const Hog hogs[] = {
      {"while true do kept[#kept + 1] = string.rep('x', 1 << 20) .. #kept end",
       "its Lua environment would hold more than 64 MB", 48},
      // Made at once, so that they may be there before the first look at the memory.
      {"for i = 1, 200 do kept[i] = Texture2D(2048, 2048) end",
       "what its scripts made outside Lua would hold more than 64 MB", 0},
  };
  for (const Hog& hog : hogs) {
    HogThatHoards(hog.hoard);
    test::Program program(app.Install({"--size", "64x64", "--step", "0.02"}));
    program.AwaitLine("said: filling");
    const double before = test::ResidentMegabytes(program.processId());
    program.AwaitLine("said: stopped Hog");
    const double after = test::ResidentMegabytes(program.processId());
    const double peak = test::PeakResidentMegabytes(program.processId());
    program.Signal(SIGTERM);
    const auto result = program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr(fmt::format(
                    "Assets/Game/Hog/LuaScripts/GameMain.lua.txt:7: the script was stopped: {}", hog.bound)));
    EXPECT_THAT(result.output,
                HasSubstr(fmt::format("The game \"Hog\" goes back to the menu: {}", hog.bound)));
    // It filled what it may, no more, and then gave it back.
    if (!kIsMemoryMeasured) continue;
    EXPECT_GE(peak, before + hog.fills) << hog.hoard;
    EXPECT_LT(peak, before + 64 + 48) << hog.hoard;
    EXPECT_LT(after, before + 32) << "from " << before << " MB, " << hog.hoard;
    RecordProperty(hog.fills > 0 ? "ResidentMegabytesOfStrings" : "ResidentMegabytesOfTextures",
                   fmt::format("{:.0f} before, {:.0f} at most, {:.0f} after", before, peak, after));
  }
}

// However small the values that a script hoards, the bound stops it for its memory, with that one reason,
// long before a run of so many frames would stop it for holding the frame.
TEST_F(Scripts, AHoardOfSmallValuesIsStoppedForItsMemoryAlone) {
  for (const char* made : {"{ i }", "Vector3(i, i, i)"}) {
    HogThatHoards(fmt::format("for i = 1, 1e9 do kept[i] = {} end", made));
    const auto result =
        test::RunProgram(app.Install({"--size", "64x64", "--step", "0.02", "--frames", "60"}));
    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_THAT(result.output, HasSubstr("playpen: the run had to stop 1 script\n")) << made;
    EXPECT_THAT(result.output,
                HasSubstr("Assets/Game/Hog/LuaScripts/GameMain.lua.txt:7: the script was stopped: "
                          "its Lua environment would hold more than 64 MB"))
        << made;
    EXPECT_THAT(result.output, Not(HasSubstr("held the frame"))) << made;
    EXPECT_THAT(Said(result), ElementsAre("filling", "stopped Hog")) << made;
  }
}

// A game stopped during its start is told to the container after the start, whose callback would otherwise
// send the child into the dead game; one stopped while it plays, at once.
TEST_F(Scripts, AGameStoppedDuringItsStartIsToldAfterTheStart) {
  app.OnStart("MainApp", R"(
    GameManager.Instance.onStartGameCallback:Add(function() print("said: started") end)
    GameManager.Instance.onGameStoppedCallback:Add(function(game)
      print("said: stopped " .. game)
      if game == "Hog" then GameManager.Instance:StartGame("Pig") else Application.Quit(5) end
    end)
    GameManager.Instance:StartGame("Hog"))");
  const char* hoard = "local kept = {} for i = 1, 1e9 do kept[i] = { i } end";
  app.OnStart("Game/Hog", hoard);
  app.OnStart("Game/Pig", fmt::format(R"(
    GameObject("Pig"):AddComponent(Coroutine_Runner):YieldAndCallback(WaitForSeconds(0.5), function() {} end))",
                                      hoard));
  const auto result = Run();
  EXPECT_EQ(result.exitCode, 5) << result.output;
  EXPECT_THAT(Said(result), ElementsAre("started", "stopped Hog", "started", "stopped Pig"));
}

/// A full-screen button whose handler, in "Pad", loops on its line 3 for ever.
class ScriptThatNeverReturns : public Scripts {
 protected:
  ScriptThatNeverReturns() {
    app.Write("Assets/MainApp/Prefabs/Pad.prefab", R"({"components": [{"type": "Canvas"}], "children": [
      {"name": "Pad", "components": [
        {"type": "RectTransform", "sizeDelta": [64, 64]}, {"type": "Image"}, {"type": "Button"}]}]})");
    app.Script("MainApp", "Pad", "return function()\n  print('said: looping')\n  while true do end\nend");
    app.OnStart("MainApp", R"(
      local pad = Object.Instantiate(ResourcesManager.LoadMainAppResource("Prefabs/Pad.prefab"))
      pad.transform:Find("Pad"):GetComponent(Button).onClick:Add(require("Pad"))
      function GameMain.OnApplicationQuit() print("said: bye") end)");
  }

  /// Taps the button in frame 30, when the launch is long over.
  std::vector<std::string> Command(std::vector<std::string> options) {
    options.insert(options.end(), {"--size", "64x64", "--step", "0.02", "--input",
                                   app.installed.Write("input.txt", "30 down 0 32 32\n31 up 0 32 32\n")});
    return app.Install(options);
  }

  static constexpr char kStuckPlace[] = "Assets/MainApp/LuaScripts/Pad.lua.txt:3";
};

TEST_F(ScriptThatNeverReturns, IsStoppedByTheFirstSignalAndTheAppQuitsInOrder) {
  test::Program program(Command({}));
  program.AwaitLine("said: looping");
  program.Signal(SIGTERM);
  const auto result = program.Wait();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr(std::string(kStuckPlace) + ": the script was stopped"));
  EXPECT_THAT(Said(result), ElementsAre("looping", "bye"));
}

TEST_F(ScriptThatNeverReturns, IsNamedAndThenStoppedSoThatTheFramesOfARunRunOut) {
  const auto result = test::RunProgram(Command({"--frames", "100"}));
  EXPECT_EQ(result.exitCode, 3) << result.output;  // So that a scripted check can tell.
  EXPECT_THAT(result.output, HasSubstr("warning: A script has held the frame for 5 seconds, at " +
                                       std::string(kStuckPlace)));
  EXPECT_THAT(Said(result), ElementsAre("looping", "bye"));
}

}  // namespace
}  // namespace playpen
