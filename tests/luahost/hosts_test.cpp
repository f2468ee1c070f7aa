/*
 * Drives a packed app through the `LuaHostTest` fixture and checks how the container's Lua
 * environment and the current game's are built, kept, told of events and torn down. A test first
 * writes its scripts with `Script`, since `Install` packs the project and launches from that pack,
 * and a later change needs another `Install`. `Container()` and `Game()` then give handles to the
 * two environments, and `Play` starts a game and waits until its start is announced. Frames pass
 * when a test steps them, and results are read back from Lua globals, from the notes in `calls`
 * and from the log.
 */
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "foundation/settings.h"
#include "lua_host_test.h"
#include "pack/pack_files.h"
#include "support/folders.h"
#include "support/real_time.h"

namespace playpen {
namespace {

using testing::HasSubstr;
using Hosts = LuaHostTest;

TEST_F(Hosts, TheContainerStartsOnFirstUseAndIsToldOfScenesAndOfTheQuit) {
  Install();
  // `Container()` is the first use here. `TakeCalls` also empties the list, so the next read shows
  // what was noted after this point.
  EXPECT_EQ(TakeCalls(Container()), "Start");
  EXPECT_TRUE(GameObject::Find("LuaEnvStarter"));
  Step();
  EXPECT_FALSE(GameObject::Find("LuaEnvStarter"));

  const auto scene = New<engine::SceneAsset>();
  // Pasted into the source of a chunk, this name would close its string and run the assignment. It
  // has to reach the script as a plain value, come back unchanged and leave `injected` nil.
  scene->SetName("a\") injected = true --");
  engine::Scenes::LoadNow(*scene);
  EXPECT_EQ(TakeCalls(Container()), scene->name());
  EXPECT_EQ(Container().Text("injected"), "nil");

  Restart();
  EXPECT_EQ(log.Count("MainApp quits"), 1);
}

TEST_F(Hosts, FrameFunctionsAreThoseOfCommonMainAndOutliveTheirErrors) {
  // This replaces the fixture's `CommonMain`, so `calls` and `note` do not exist here. `ratio` is
  // set before the error is raised, so it can still be read afterwards.
  Script("MainApp", "CommonMain", R"(late = 0
    function Update(scaled, unscaled) ratio = scaled / unscaled; error('each frame') end
    function LateUpdate() late = late + 1 end)");
  // This `FixedUpdate` comes from the entry and not from `CommonMain`, so it is not taken up and
  // `fixed` stays nil.
  Script("MainApp", "GameMain",
         "function FixedUpdate() fixed = true end; GameMain = { Start = function() end }");
  Install();
  Time::SetTimeScale(2);
  auto lua = Container();
  Step(3);
  // `late` reaches 3 although `Update` raised an error in the same three frames: one failing
  // function stops neither its own later calls nor the others. A time scale of 2 makes scaled time
  // twice the unscaled, hence 2.0.
  EXPECT_EQ(lua.Text("late, ratio, fixed"), "3, 2.0, nil");
  EXPECT_EQ(
      log.Count(
          "luaUpdate err : Assets/MainApp/LuaScripts/CommonMain.lua.txt:2: each frame\nstack traceback"),
      1);
}

// One faulty entry script of the main app, given as its whole source.
struct EntryCase {
  const char* gameMain;
  const char* error;  ///< The part of the one error line that shows the fault.
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `EntryCase`. Without it a failing case would be shown as the raw bytes of two pointers.
void PrintTo(const EntryCase& entry, std::ostream* out) {
  *out << entry.gameMain;
}

/// Each case goes through the whole life of the entry: start, a scene load and the quit.
class EntryErrors : public LuaHostTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryErrors, AreLoggedOnceWithTheirTracebackAndTheEntrysFile) {
  Script("MainApp", "GameMain", GetParam().gameMain);
  Install();
  // Called for its effect: it builds the environment and runs the entry, which is where the first
  // two cases fail.
  Container();
  const auto scene = New<engine::SceneAsset>();
  // The third case raises the scene's name as its error, so "Toy" must turn up in that message.
  scene->SetName("Toy");
  engine::Scenes::LoadNow(*scene);
  // The flag is set even where `Start` failed or is missing.
  EXPECT_TRUE(LuviaManagerMain::HasGameStart());
  Restart();

  // One error for the whole life: the callbacks that a case leaves out, such as `OnLevelWasLoaded`
  // in the first two, add no line of their own at the scene load or the quit.
  const auto errors = log.TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::AllOf(testing::StartsWith("xLuvia exception : "),
                                        HasSubstr(GetParam().error), HasSubstr("stack traceback:"),
                                        testing::EndsWith(" of Assets/MainApp/LuaScripts/GameMain.lua.txt")));
}

// In the second case `Start` is a global and not a field of `GameMain`, so the call itself fails
// and Lua names "chunk:1" as the place. The entry's file at the end of the log line is then what
// leads to the script.
INSTANTIATE_TEST_SUITE_P(
    Hosts, EntryErrors,
    testing::Values(
        EntryCase{"GameMain = {}\nfunction GameMain.Start() local pad = nil; pad.size = 1 end",
                  "Assets/MainApp/LuaScripts/GameMain.lua.txt:2: attempt to index a nil value (local 'pad')"},
        EntryCase{"GameMain = {}\nfunction Start() end",
                  "chunk:1: attempt to call a nil value (field 'Start')"},
        EntryCase{"GameMain = { Start = function() end, OnLevelWasLoaded = function(name) error(name) end }",
                  "GameMain.lua.txt:1: Toy\n"},
        EntryCase{"GameMain = { Start = function() end, OnApplicationQuit = function() error('bye') end }",
                  "GameMain.lua.txt:1: bye\n"}));

// Its require has said why, and every later call into it would fail the same way.
TEST_F(Hosts, AnEntryThatCannotBeLoadedIsLoggedByItsRequireAlone) {
  // The table is assigned before the error, so a global `GameMain` exists although its `require`
  // failed. Its presence alone does not show that the entry was loaded.
  Script("MainApp", "GameMain", "GameMain = {}; error('broken')");
  Install();
  Container();
  const auto scene = New<engine::SceneAsset>();
  engine::Scenes::LoadNow(*scene);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("GameMain.lua.txt:1: broken")));
  EXPECT_TRUE(LuviaManagerMain::HasGameStart());
}

// A script's error is counted by the line that raises it, however its text changes from frame to frame.
TEST_F(Hosts, AnErrorWhoseTextChangesIsCountedByItsPlace) {
  Script("MainApp", "CommonMain", R"(frame = 0
    function Update()
      frame = frame + 1
      runner:YieldAndCallback(nil, function() error('routine ' .. frame) end)
      error('update ' .. frame)
    end)");
  // `Start` runs as soon as the environment is built, before a frame is stepped, so `runner`
  // exists by the first `Update`.
  Script(
      "MainApp", "GameMain",
      "GameMain = { Start = function() runner = GameObject('Runner'):AddComponent(Coroutine_Runner) end }");
  Install();
  Container();
  // With 0.3 s a frame, an error written in frame 1 is 0.9 s old in frame 4 and 1.2 s old in frame
  // 5. Frame 5 therefore writes the count for frames 2 to 5, and frame 9 the one for frames 6 to
  // 9.
  for (int i = 0; i < 9; ++i) runtime().Step(0.3);  // A count is due in every fourth frame.

  constexpr const char* kPlace = "Assets/MainApp/LuaScripts/CommonMain.lua.txt:";
  EXPECT_EQ(log.Count(fmt::format("luaUpdate err : {}5: update 1\nstack traceback", kPlace)), 1);
  EXPECT_EQ(log.Count(fmt::format("luaUpdate err : {}5: update 5 ... repeated 4 times", kPlace)), 1);
  EXPECT_EQ(log.Count(fmt::format("luaUpdate err : {}5: update 9 ... repeated 4 times", kPlace)), 1);
  // The callback handed over in frame 1 first runs after the `Update` of frame 2, so its text
  // starts at 2. Its count follows in frame 6, and the next would be due in frame 10.
  EXPECT_EQ(log.Count(fmt::format("{}4: routine 2", kPlace)), 1);
  EXPECT_EQ(log.Count(fmt::format("{}4: routine 6 ... repeated 4 times", kPlace)), 1);
  // Two counts for the update and one for the routine.
  EXPECT_EQ(log.Count("repeated"), 3);
}

TEST_F(Hosts, AnErrorOfEveryFrameIsWrittenOnceAndThenCountedEverySecond) {
  Script("MainApp", "CommonMain", R"(failing = true; updates = 0
    local function fail(what) if failing then error(what) end end
    function Update()
      updates = updates + 1
      runner:YieldAndCallback(nil, function() fail('routine') end)
      fail('update')
    end
    function LateUpdate() fail('late') end
    function FixedUpdate() fail('fixed') end)");
  Script(
      "MainApp", "GameMain",
      "GameMain = { Start = function() runner = GameObject('Runner'):AddComponent(Coroutine_Runner) end }");
  Install();
  auto lua = Container();
  constexpr double kFrame = 0.3;  // A count is due in every fourth frame.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) runtime().Step(kFrame);
  };
  constexpr const char* kPlace = "Assets/MainApp/LuaScripts/CommonMain.lua.txt:2: ";

  frames(9);
  // An error in each frame does not take `Update` out of the loop.
  EXPECT_EQ(lua.Eval<int>("updates"), 9);
  for (const char* prefix : {"luaUpdate err : ", "luaLateUpdate err : "}) {
    // The fourth character tells the prefixes apart: 'U' in "luaUpdate", 'L' in "luaLateUpdate".
    EXPECT_EQ(log.Count(fmt::format("{}{}{}\nstack traceback", prefix, kPlace,
                                    prefix[3] == 'U' ? "update" : "late")),
              1);
  }
  // Written whole in frame 1, then counted in frames 5 and 9.
  EXPECT_EQ(log.Count(fmt::format("{}update ... repeated 4 times", kPlace)), 2);
  EXPECT_EQ(log.Count(fmt::format("{}late ... repeated 4 times", kPlace)), 2);
  // Both lines together: the whole one of frame 2 and the count of frame 6.
  EXPECT_EQ(log.Count(fmt::format("{}routine", kPlace)), 2);
  EXPECT_EQ(log.Count(fmt::format("{}routine ... repeated 4 times", kPlace)), 1);
  EXPECT_EQ(log.Count(fmt::format("luaFixedUpdate err : {}fixed\nstack traceback", kPlace)), 1);
  // Fixed updates do not come once a frame, so the number of repeats is left open here.
  EXPECT_GE(log.Count(fmt::format("luaFixedUpdate err : {}fixed ... repeated", kPlace)), 2);

  // One that has not come for a second is written whole when it comes again.
  lua.Run("failing = false");
  // Four quiet frames last 1.2 s, more than the second after which an error counts as new.
  frames(4);
  lua.Run("failing = true");
  frames(1);
  EXPECT_EQ(log.Count(fmt::format("luaUpdate err : {}update\nstack traceback", kPlace)), 2);
  log.TakeErrors();
}

TEST_F(Hosts, AGameThatPassesItsMemoryBoundLosesItsEnvironmentAndTheContainerIsTold) {
  Install();
  Play("Ark");
  std::vector<std::string> stopped;
  // The callback's list shows that the stop is announced once and with the game's name.
  GameManager::Instance()->onGameStoppedCallback.Add([&](std::string game) { stopped.push_back(game); });
  auto game = Game();
  // 4 << 20 is 4194304 bytes, the 4 MB named in the message.
  game.env->SetMemoryBound(4 << 20);
  // Each turn adds a string of more than 65536 bytes, and 64 times 65536 is already 4194304, so
  // the loop ends within 64 turns. `kept` is a global, so the collector cannot free the strings.
  EXPECT_EQ(game.ErrorOf("kept = {}\nwhile true do kept[#kept + 1] = string.rep('x', 1 << 16) .. #kept end"),
            "chunk:2: the script was stopped: its Lua environment would hold more than 4 MB");
  runtime().Step(0.02);
  EXPECT_THAT(stopped, testing::ElementsAre("Ark"));
  EXPECT_FALSE(LuviaManager::Instance()->GetLuaEnv());
  // The handle has its own hold on the environment, so it can still be asked after the host has
  // let go of it.
  EXPECT_TRUE(game.env->isDisposed());
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("The game \"Ark\" goes back to the menu")));

  Play("Ark");  // Built anew.
  EXPECT_EQ(TakeCalls(Game()), "Start");
}

// The per-frame globals are taken before "GameMain" runs: one that it defines is never called, and said so.
TEST_F(Hosts, APerFrameGlobalThatTheEntryDefinesIsNamedOnceAtTheStart) {
  Script("Game/Ark", "GameMain", R"(GameMain = { Start = function() end }
    Update = function() end
    function FixedUpdate() end)");
  Install();
  Play("Ark");
  const std::string place = "Assets/Game/Ark/LuaScripts/GameMain.lua.txt:";
  EXPECT_EQ(log.Count(place + "2: the global Update is never called"), 1);
  EXPECT_EQ(log.Count(place + "3: the global FixedUpdate is never called"), 1);
  EXPECT_EQ(log.Count("define FixedUpdate in \"CommonMain\""), 1);
  // A per-frame function that the entry does not define is not mentioned at all.
  EXPECT_EQ(log.Count("LateUpdate"), 0);

  // So is one that "GameMain.Start" assigns.
  log.Clear();
  // The assignment happens when `Start` runs, not when the file is loaded, so a check made before
  // `Start` would miss it.
  Script("Game/Barn", "GameMain", R"(GameMain = {}
    function GameMain.Start()
      LateUpdate = function() end
    end)");
  Install();
  Play("Barn");
  EXPECT_EQ(
      log.Count("Assets/Game/Barn/LuaScripts/GameMain.lua.txt:3: the global LateUpdate is never called"), 1);

  // One that "CommonMain" defined already is called, and "GameMain" may leave it be.
  log.Clear();
  // Barn's own `CommonMain` takes the place of the main app's here.
  Script("Game/Barn", "CommonMain", "function Update() end");
  Script("Game/Barn", "GameMain", "GameMain = { Start = function() end }; local keep = Update");
  Install();
  Play("Barn");
  EXPECT_EQ(log.Count("is never called"), 0);
}

TEST_F(Hosts, GarbageIsCollectedEveryHundredthFrame) {
  Install();
  auto lua = Container();
  // With the automatic collector stopped, it takes an explicit collection to run the finalizer,
  // which notes the frame. The table has no other reference, so the first such collection reaches
  // it.
  lua.Run("collectgarbage('stop'); setmetatable({}, {__gc = function() frame = Time.frameCount end})");
  // At 60 frames a second this is about 120 frames, enough to pass the hundredth once.
  Advance(2);
  EXPECT_EQ(lua.Eval<int>("frame"), 100);
}

TEST_F(Hosts, EachLoaderHasItsOrderOfPlaces) {
  AddResource("LuaScripts/ui/panel.lua.txt", "return 'built in'");
  AddResource("LuaScripts/ui/frame.lua.txt", "return 'built in'");
  Script("MainApp", "ui/panel", "return 'main'");
  Script("Game/Ark", "ui/panel", "return 'game'");
  Script("MainApp", "shared", "count = (count or 0) + 1; return 'main'");
  Install();
  Play("Ark");
  // `require` may return a second value, the loader's data. The parentheses cut the last call to
  // one value.
  const char* kModules = "require 'ui.panel', require 'ui.frame', (require 'shared')";
  // `ui.panel` exists in all three places: the container takes the built-in one before the main
  // app's, while a game takes its own first. `shared` is in the main app alone, and both reach it.
  EXPECT_EQ(Container().Text(kModules), "built in, built in, main");
  EXPECT_EQ(Game().Text(kModules), "game, built in, main");
  // Although called from the container, this is the game's loader, so it finds the game's file.
  // The second value is the path made from the module name, with its dot turned into a slash.
  EXPECT_EQ(Container().Text("LuviaManager.CustomLoader('ui.panel')"), "return 'game', ui/panel.lua.txt");

  // The first `require` set the game's `count` to 1, and the reload runs the file again in that
  // environment.
  LuviaManager::Instance()->ReloadScript("shared");
  EXPECT_EQ(Game().Eval<int>("count"), 2);
  // The quote in the name must not end a Lua string on the way: the message shows the name whole.
  LuviaManager::Instance()->ReloadScript("no.such'");
  EXPECT_TRUE(log.Has("Load lua script error with all paths:no/such'.lua.txt"));
  EXPECT_TRUE(log.Has("xLuvia exception : chunk:1: module 'no.such'' not found"));
}

// Scripts are found without regard to case, so every name that finds a file must answer its one module, with
// its one state: a second copy would pay a win twice.
TEST_F(Hosts, AFileIsOneModuleWhateverNameFindsIt) {
  Script("MainApp", "Shell", "loads = (loads or 0) + 1; return {}");
  Script("MainApp", "Kit/Stage", "return {}");
  Script("Game/Ark", "Kit/Hint", "return {}");
  Install();
  Play("Ark");
  // `loads` comes last and counts how often the file ran, so a second copy would show as 2 even if
  // the comparisons held.
  constexpr const char* kSame =
      "require 'Shell' == require 'shell', require 'SHELL' == require 'Shell', "
      "require 'Kit.Stage' == require 'kit/stage', require 'kit.Stage' == require 'Kit.Stage', loads";
  EXPECT_EQ(Container().Text(kSame), "true, true, true, true, 1");
  EXPECT_EQ(Game().Text(kSame), "true, true, true, true, 1");
  EXPECT_EQ(Game().Text("require 'Kit.Hint' == require 'kit.hint'"), "true");

  // Forgotten under any name that it was required by, it is loaded anew, and every name finds the new one.
  LuviaManager::Instance()->ReloadScript("Shell");
  // The reload itself runs the file; no further `require` is needed.
  EXPECT_EQ(Game().Text("loads"), "2");
  // The file returns a new table each time it runs, so a module that differs from `old` proves a
  // fresh load.
  Game().Run("old = require 'shell'");
  LuviaManager::Instance()->ReloadScript("shell");
  EXPECT_EQ(Game().Text("loads, require 'shell' ~= old, require 'Shell' == require 'shell'"),
            "3, true, true");
}

// The sample's Shell, as a game that asks for it in a case of its own meets it beside the kit's.
TEST_F(Hosts, TheSamplesShellPaysAWinOnceAPlayAndAWrongCallPaysNothingAway) {
  Script("MainApp", "Shell",
         engine::io::ReadFile(test::SourcePath("sample/Assets/MainApp/LuaScripts/Shell.lua.txt")));
  Install();
  Play("Ark");
  auto game = Game();
  game.Run("Preferences.SetInt('coins', 10); kits = require 'Shell'; own = require 'shell'");
  // The failed call must not use up the win of this play, which the next line still has paid.
  EXPECT_THAT(game.ErrorOf("own.Won()"), HasSubstr("chunk:1: Shell.Won(game) needs the game's name"));
  game.Run("own.Won('Ark'); kits.Won('Ark'); own.Won('Ark')");
  // Three wins within one play pay once: 10 + 10 = 20. With a copy for each spelling, the second
  // would have paid as well.
  EXPECT_EQ(game.Text("kits.Coins()"), "20");
  game.Run("kits.PlayAgain(); own.Won('Ark')");
  EXPECT_EQ(game.Text("kits.Coins()"), "30");
}

TEST_F(Hosts, MessagesNameEachScriptByItsPathInTheProject) {
  // `pcall` catches the error and `select(2, ...)` keeps its message, so each module's value is
  // the place that Lua gives for it.
  constexpr const char* kWhere = "return select(2, pcall(function() error('here') end))";
  AddResource("LuaScripts/ui/frame.lua.txt", kWhere);
  Script("MainApp", "ui/panel", kWhere);
  Script("MainApp", "shared", kWhere);
  Script("Game/Ark", "ui/panel", kWhere);
  Install();
  Play("Ark");
  EXPECT_EQ(Container().Text("require 'ui.panel', (require 'ui.frame')"),
            "Assets/MainApp/LuaScripts/ui/panel.lua.txt:1: here, "
            "Assets/Resources/LuaScripts/ui/frame.lua.txt:1: here");
  EXPECT_EQ(Game().Text("require 'ui.panel', (require 'shared')"),
            "Assets/Game/Ark/LuaScripts/ui/panel.lua.txt:1: here, "
            "Assets/MainApp/LuaScripts/shared.lua.txt:1: here");
}

TEST_F(Hosts, AGameKeepsItsEnvironmentUntilAnotherIsStartedOrItIsQuit) {
  Install();
  Play("Ark");
  // The callback belongs to Ark's environment but hangs on the manager's shared event, so it must
  // fall silent once that environment is gone.
  Game().Run("score = 1; GameManager.Instance.onStartGameCallback:Add(function() print('Ark heard') end)");
  Play("Ark");
  // Starting the same game again keeps its globals and does not call `Start` a second time.
  EXPECT_EQ(Game().Text("pack, score, #calls"), "Game/Ark, 1, 1");
  EXPECT_EQ(Container().Text("pack, score"), "MainApp, nil");

  Play("Barn");
  EXPECT_EQ(Game().Text("pack, score"), "Game/Barn, nil");
  // Heard at the second start of Ark, but not at Barn's.
  EXPECT_EQ(log.Count("Ark heard"), 1);

  // The quit is called from a script of the very environment that it ends.
  Game().Run("score = 2; LuviaManager.Instance:QuitGame()");
  Play("Barn");
  EXPECT_EQ(Game().Text("pack, score, #calls"), "Game/Barn, nil, 1");
}

// Left for the menu, a game runs none of its per-frame functions there, nor raises their errors.
TEST_F(Hosts, AQuitGamesPerFrameFunctionsAreNoLongerCalled) {
  // Ark's own `CommonMain` hides the main app's, so it must define `calls` and `note` itself: the
  // fixture's entry uses them.
  Script("Game/Ark", "CommonMain", R"(calls = {}; function note(text) calls[#calls + 1] = text end
    frames, late, fixed = 0, 0, 0
    function Update() frames = frames + 1; error('each frame') end
    function LateUpdate() late = late + 1 end
    function FixedUpdate() fixed = fixed + 1 end)");
  Install();
  Play("Ark");
  // This handle is kept so that the old counters can be read after the quit.
  auto ark = Game();
  Advance(0.1);
  EXPECT_GT(ark.Eval<int>("frames"), 0);
  LuviaManager::Instance()->QuitGame();
  const std::string before = ark.Text("frames, late, fixed");
  log.Clear();
  Advance(0.5);
  EXPECT_EQ(ark.Text("frames, late, fixed"), before);
  EXPECT_EQ(log.Count("luaUpdate err"), 0);
  log.TakeErrors();

  Play("Ark");  // Built anew, and called again.
  Advance(0.1);
  EXPECT_GT(Game().Eval<int>("frames"), 0);
  log.TakeErrors();
}

// Before a start the sub-game bundles serve no game, and the main app would stand in for every script.
TEST_F(Hosts, AGameHostMadeBeforeAnyStartHoldsNoneOfTheContainersScripts) {
  Install();
  // The name is set by hand, without a start, so the host is asked for a game whose scripts are
  // not served yet.
  Settings()->GameName = "Ark";
  // Reading `Instance` is enough to make the game's host.
  Container().Run("early = LuviaManager.Instance");
  EXPECT_EQ(Game().Text("pack, calls"), "nil, nil");
  EXPECT_EQ(TakeCalls(Container()), "Start");
  // Each entry script leaves two lines: the loader's, with the path it looked for, and the
  // exception of the `require`.
  for (const char* module : {"CommonMain", "GameMain"}) {
    EXPECT_EQ(log.Count(fmt::format("Load lua script error with all paths:{}.lua.txt", module)), 1);
    EXPECT_EQ(log.Count(fmt::format("xLuvia exception : chunk:1: module '{}' not found", module)), 1);
  }

  Play("Ark");
  EXPECT_EQ(Game().Text("pack, #calls"), "Game/Ark, 1");
  Play("Ark");
  EXPECT_EQ(Game().Text("#calls"), "1");
}

TEST_F(Hosts, AGameBehaviourMadeBeforeAnyStartRunsInAnEmptyEnvironment) {
  // `seen` becomes false rather than nil, which shows both that the script ran and that `note` was
  // not there.
  AddResource("Early.lua.txt", "_G.seen = note ~= nil; return { New = function() return {} end }");
  Install();
  Settings()->GameName = "Ark";
  InstantiateJson(
      R"({"components": [{"type": "LuaBehaviour", "luaScript": "Assets/Resources/Early.lua.txt"}]})");
  log.TakeErrors();
  EXPECT_EQ(Game().Text("pack, seen"), "nil, false");
  Play("Ark");
  EXPECT_EQ(Game().Text("pack, #calls"), "Game/Ark, 1");
}

TEST_F(Hosts, AGameWhosePackCannotBeReadGetsNoneOfTheContainersScripts) {
  Install();
  // The start is announced even for a game that has no pack, so `Play` returns.
  Play("Missing");
  log.TakeErrors();
  EXPECT_EQ(Game().Text("pack, calls"), "nil, nil");
}

// The packer refuses such a game, but a pack may come from elsewhere, or lose its scripts' bundle.
TEST_F(Hosts, AGamePackWithoutItsOwnEntryDoesNotStartAndRunsNoneOfTheMainApps) {
  // Packing and launching are separate here, so that Ark's installed files can be replaced in
  // between.
  project.Pack(folder.path());
  pack::Pack bare{.name = "Ark"};
  const std::string bundle = "ark/luascripts_ab";
  bare.bundles[bundle] = {{"Assets/Game/Ark/LuaScripts/Helper.lua.txt", "helped = true"}};
  const std::string installed = folder / "app/StreamingAssets/AssetBundle/ark";
  // Emptied first, or files of the complete pack would remain beside the new ones.
  engine::io::RemoveFolder(installed);
  for (const auto& [path, bytes] : pack::BuildPackFiles(bare, {{bundle, {}}}).installed)
    engine::io::WriteFile(installed + "/" + path, bytes);
  Launch();
  TakeCalls(Container());

  Play("Ark");
  EXPECT_THAT(
      log.TakeErrors(),
      testing::ElementsAre(
          "The game \"Ark\" cannot start without its own Assets/Game/Ark/LuaScripts/GameMain.lua.txt"));
  // `calls` is a table because the main app's `CommonMain` still serves the game; `pack` is nil
  // because no `GameMain` ran.
  EXPECT_EQ(Game().Text("pack, type(calls), LuviaManager.HasGameStart"), "nil, table, false");
  EXPECT_EQ(TakeCalls(Game()), "");
  EXPECT_EQ(Container().Text("(require 'GameMain') ~= nil, #calls"), "true, 0");
  // Neither a require nor a reload takes another's entry; the game's other scripts are still there.
  EXPECT_EQ(Game().Text("pcall(require, 'GameMain'), (require 'Helper'), helped"), "false, true, true");
  log.TakeErrors();
  // The main app's entry would set `pack` to "MainApp", so nil shows that the reload did not fall
  // back to it.
  LuviaManager::Instance()->ReloadScript("GameMain");
  EXPECT_EQ(Game().Text("pack"), "nil");
  log.TakeErrors();
}

TEST_F(Hosts, EachHostClassHasAWritableFolderAndStartFlagOfItsOwn) {
  Install();
  Play("Ark");
  auto container = Container();
  Game().Run("score = 1");
  container.Run("LuviaManager.Instance:StopHotfix(); LuviaManager.Instance:StartHotfix(false)");
  EXPECT_EQ(container.Text("LuviaManager.CurrentGameFolder, LuviaManagerMain.CurrentGameFolder, "
                           "LuviaManager.HasGameStart, LuviaManagerMain.HasGameStart"),
            "Ark, , true, true");
  // Stopping and starting the hotfix again keeps the environment.
  EXPECT_EQ(Game().Text("score"), "1");

  // The flag decides whether a host passes a scene load on to its script. Clearing the game's
  // leaves the container's as it is.
  container.Run("LuviaManager.HasGameStart = false");
  TakeCalls(container);
  TakeCalls(Game());
  const auto scene = New<engine::SceneAsset>();
  scene->SetName("Level");
  engine::Scenes::LoadNow(*scene);
  EXPECT_EQ(TakeCalls(container), "Level");
  EXPECT_EQ(TakeCalls(Game()), "");

  // With the folder no longer naming Ark, the next start builds a new environment, and `score` is
  // lost.
  container.Run("LuviaManager.CurrentGameFolder = ''");
  Play("Ark");
  EXPECT_EQ(Game().Text("pack, score, LuviaManager.HasGameStart"), "Game/Ark, nil, true");
}

TEST_F(Hosts, AGameCanStartAnotherAndStartsMayOverlap) {
  Install();
  Play("Ark");
  Container().Run("GameManager.Instance.onStartGameCallback:Add(function() note('started') end); calls = {}");
  // The second start is asked for while the first is still under way. Both are announced, and the
  // later one is the game that stays.
  Game().Run("GameManager.Instance:StartGame('Missing'); GameManager.Instance:StartGame('Barn')");
  Advance(1);
  log.TakeErrors();
  EXPECT_EQ(TakeCalls(Container()), "started started");
  EXPECT_EQ(Game().Text("pack, #calls"), "Game/Barn, 1");

  // The running chunk goes on after `Restart()`, and its assignment lands in the old environment,
  // not in the new one.
  Game().Run("LuviaManager.Instance:Restart(); old = true");
  EXPECT_EQ(Game().Text("pack, old"), "Game/Barn, nil");
}

TEST_F(Hosts, ThePackUrlHasTheSummarysVersion) {
  test::Lua lua;
  lua.Run("manager = GameManager.Instance");
  const auto& url = Common::GetAssetBundleDownloadURLBySubGameFunc();
  // Without a summary there is no version to put in the address.
  EXPECT_THROW(url("B", "Ark"), engine::Error);

  // 5000000000 does not fit in 32 bits, so the version must be carried in a wider type all the way
  // to the address and to Lua.
  SummaryModel::HandleJson(R"({"mainapp": {"version": 3}, "gameconfig": {"Ark": {"version": 5000000000}}})");
  EXPECT_EQ(url("B", "Ark").url, "B/game/Ark/5000000000/AssetBundle/");
  // A base that ends in a slash gets no second one.
  EXPECT_EQ(url("B/", "mainapp").url, "B/game/mainapp/3/AssetBundle/");
  EXPECT_THROW(url("", "Ark"), engine::Error);

  // Ark is in the summary but not in the local state, so one lookup answers and the other gives
  // nil. A game unknown to the summary raises an error instead.
  lua.Run("manager.localGameStateInfo = LocalGameStateInfo.Load()");
  EXPECT_EQ(lua.Text("manager:GetAppResInfo('Ark').version, manager:GetGameStateInfo('Ark')"),
            "5000000000, nil");
  EXPECT_THAT(lua.ErrorOf("manager:GetAppResInfo('Barn')"), HasSubstr("not found"));
}

// A native routine for the script to wait on; it ends after three frames.
Routine ThreeFrames() {
  for (int i = 0; i < 3; ++i) co_await NextFrame();
}

TEST_F(Hosts, ScriptsWaitThroughARunner) {
  test::Lua lua;
  lua.Set("routine", ThreeFrames());
  lua.Set("url", "file://" + folder.Write("page.txt", "hello"));
  lua.Run(R"(runner = GameObject():AddComponent(Coroutine_Runner)
             frames = {}
             for i, wait in ipairs{7, routine, WaitForSeconds(0.5)} do
               runner:YieldAndCallback(wait, function() frames[i] = Time.frameCount end)
             end)");
  Advance(1);
  // A plain number waits a single frame, whatever its value. Half a second at 60 frames a second
  // ends in frame 30.
  EXPECT_EQ(lua.Text("frames[1], frames[2] >= 3, frames[3]"), "1, true, 30");

  lua.Run("local page = WebRequest(url); runner:YieldAndCallback(page, function() text = page.text end)");
  // The request finishes in real time, which stepping the game's clock does not hurry, so this
  // waits by the real clock.
  test::StepUntilReal([&] { return lua.Text("text") == "hello"; });
}

}  // namespace
}  // namespace playpen
