/*
 * Starts other programs and measures how long they take and how much memory they report on
 * themselves. The programs print their `VmRSS:` line from `/proc/self/status`, and
 * `AwaitMegabytes` blocks until that line arrives, so the report also marks the end of a start-up.
 * `TimeStart` serves both the bare GL program and the scripted app, which makes their figures
 * comparable. The last benchmark instead runs one long program that reports twice, to show whether
 * memory grows with the number of games played.
 */
#include <benchmark/benchmark.h>

#include "engine/io/files.h"
#include "support/program.h"
#include "support/scripted_app.h"

namespace playpen {
namespace {

constexpr int kStarts = 10;
constexpr std::string_view kMemoryMark = "VmRSS:";
constexpr const char* kReportMemory = R"(
  function reportMemory() print(io.open("/proc/self/status"):read("a"):match("VmRSS:[^\n]*")) end
)";
constexpr const char* kShowAPicture = R"(
  root = Object.Instantiate(Resources.Load("Prefabs/UIRoot", GameObject))
  local picture = GameObject()
  picture.layer = root.layer
  picture.transform:SetParent(root.transform, false)
  picture:AddComponent(TextureWidget).mainTexture = Resources.Load("Art/Items/star", Texture2D)
)";

// Relies on the line beginning with the mark. What follows is padding, a number and a unit;
// `std::stod` skips the padding and stops at the unit, so a line with 51200 kB gives 50.
double AwaitMegabytes(test::Program& program) {
  return std::stod(program.AwaitLine(kMemoryMark).substr(kMemoryMark.size())) / 1024;
}

/// Times a program from its start to its report of its memory.
void TimeStart(benchmark::State& state, const std::vector<std::string>& command) {
  test::Program program(command);
  // Each start overwrites the counter, so the last one's memory is what gets reported.
  state.counters["MB"] = AwaitMegabytes(program);
  // The program's shutdown is no part of its start, so the clock stands still while it ends. It
  // must run again before returning, as the benchmark loop expects a running timer.
  state.PauseTiming();
  program.Wait();
  state.ResumeTiming();
}

/// The baseline of `StartToFirstScriptFrame`.
void BareProgram(benchmark::State& state) {
  for (auto _ : state) TimeStart(state, {test::BuildPath("bench/bare_gl")});
}
// The work happens in another process, whose processor time this one's CPU clock leaves out; hence
// real time.
BENCHMARK(BareProgram)->Iterations(kStarts)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Until the container's first frame has been drawn, with a picture in it.
void StartToFirstScriptFrame(benchmark::State& state, bool isFirstStart) {
  test::ScriptedApp app;
  // Reporting and quitting both happen in the first `Update`, so a run lasts no longer than the
  // start being timed.
  app.Script("MainApp", "CommonMain",
             std::string(kReportMemory) + "function Update() reportMemory(); Application.Quit(0) end");
  app.OnStart("MainApp", kShowAPicture);
  const auto command = app.Install({});
  // An untimed run comes first, so that `Installed` times starts that find the data folder already
  // filled. `FirstStart` removes that folder before each start and so undoes this run's effect.
  test::RunProgram(command);
  for (auto _ : state) {
    if (isFirstStart) engine::io::RemoveFolder(app.installed / "data");
    TimeStart(state, command);
  }
}
BENCHMARK_CAPTURE(StartToFirstScriptFrame, Installed, false)
    ->Iterations(kStarts)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstScriptFrame, FirstStart, true)
    ->Iterations(kStarts)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Each game loads a scene with a picture and a behaviour of its own, and subscribes to an event that
/// outlives it.
void TwoHundredGameSwitches(benchmark::State& state) {
  test::ScriptedApp app;
  app.Script("MainApp", "CommonMain", kReportMemory);
  // `startNext` calls itself once and then runs on each callback. The count goes up before the
  // choice: 1 is odd and starts Barn, 2 starts Ark, so no game follows itself. At 10 and at 200 it
  // reports before starting another, and at 200 it quits instead.
  app.OnStart("MainApp", R"(
    local switches = 0
    local function startNext()
      if switches == 10 or switches == 200 then reportMemory() end
      if switches == 200 then return Application.Quit(0) end
      switches = switches + 1
      GameManager.Instance:StartGame(switches % 2 == 0 and "Ark" or "Barn")
    end
    GameManager.Instance.onStartGameCallback:Add(startNext)
    startNext())");
  for (const std::string game : {"Ark", "Barn"}) {
    const std::string folder = "Assets/Game/" + game;
    app.Write(folder + "/Art/Room.png",
              engine::io::ReadFile(test::SourcePath("assets/Art/Scenery/launch.png")));
    // Doubled braces are literal ones to fmt, and `{0}` is the game's folder, used for both the
    // sprite and the script.
    app.Write(fmt::format("{}/Scenes/{}.scene", folder, game), fmt::format(R"({{"children": [
      {{"name": "Camera", "position": [0, 0, -10], "components": [{{"type": "Camera"}}]}},
      {{"name": "Room", "components": [{{"type": "SpriteRenderer", "sprite": "{0}/Art/Room.png"}},
                                       {{"type": "LuaBehaviour", "luaScript": "{0}/LuaScripts/Room.lua.txt"}}]}}]}})",
                                                                           folder));
    // Each room holds a string of a million characters. Were every room to stay alive, the second
    // report would exceed the first by some 180 MB, which can't be missed.
    app.Script("Game/" + game, "Room",
               "return { New = function() return { toys = ('x'):rep(1000000) } end }");
    app.OnStart("Game/" + game,
                "GameManager.Instance.onStartGameCallback:Add(function() end); "
                "assert(SceneResourcesManager.LoadSceneAsync('" +
                    game + "', LoadSceneMode.Single))");
  }
  const auto command = app.Install({"--step", "0.02"});
  for (auto _ : state) {
    test::Program program(command);
    // The two waits take the reports in the order printed: first the one at 10 switches, then the
    // one at 200.
    state.counters["MB after 10"] = AwaitMegabytes(program);
    state.counters["MB after 200"] = AwaitMegabytes(program);
  }
}
// One iteration is enough, since a single run already contains all the switches.
BENCHMARK(TwoHundredGameSwitches)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playpen
