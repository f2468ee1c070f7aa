#pragma once

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "luahost/game_manager.h"
#include "luahost/luvia_managers.h"
#include "support/app_test.h"
#include "support/lua.h"
#include "support/packed_project.h"

namespace playpen {

/// A packed app with the games "Ark" and "Barn". Each of the three has a "GameMain" that notes its calls in
/// the global `calls`; the games take "CommonMain" from the main app.
class LuaHostTest : public test::AppTest {
 protected:
  LuaHostTest() {
    Script("MainApp", "CommonMain", "calls = {}; function note(text) calls[#calls + 1] = text end");
    for (const char* pack : {"MainApp", "Game/Ark", "Game/Barn"}) {
      Script(pack, "GameMain", fmt::format("pack = '{}'; {}", pack, R"(
        GameMain = { Start = function() note('Start') end, OnLevelWasLoaded = note,
                     OnApplicationQuit = function() print(pack .. ' quits') end })"));
    }
  }

  void Script(std::string_view pack, std::string_view module, std::string_view source) {
    project.Write(fmt::format("Assets/{}/LuaScripts/{}.lua.txt", pack, module), source);
  }

  void Install() {
    project.Pack(folder.path());
    Launch();
  }

  /// Of the app installed already.
  void Launch() {
    ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
    ASSERT_TRUE(StepUntil([] { return AssetBundleManager::Instance()->WaitForLaunch(); }));
  }

  void Play(const std::string& game) {
    bool started = false;
    const auto manager = GameManager::Instance();
    const auto subscription = manager->onStartGameCallback.Add([&] { started = true; });
    manager->StartGame(game);
    EXPECT_TRUE(StepUntil([&] { return started; }));
    manager->onStartGameCallback.Remove(subscription);
  }

  static test::Lua Container() { return test::Lua(LuviaManagerMain::Instance()->GetLuaEnv()); }
  static test::Lua Game() { return test::Lua(LuviaManager::Instance()->GetLuaEnv()); }
  /// What the environment has noted since the last time.
  static std::string TakeCalls(test::Lua lua) {
    const std::string calls = lua.Text("table.concat(calls, ' ')");
    lua.Run("calls = {}");
    return calls;
  }

  test::Project project;
};

}  // namespace playpen
