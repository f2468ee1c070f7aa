#pragma once

#include <fmt/core.h>

#include <vector>

#include "support/packed_project.h"

namespace test {

/// A project whose launch template brings up the container's scripts, for the real program to run.
class ScriptedApp : public Project {
 public:
  ScriptedApp() {
    Write("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"components": [
      {"type": "LuaBehaviourMain", "luaScript": "Assets/MainApp/LuaScripts/Launch.lua.txt"}]})");
    Script("MainApp", "Launch", "return { New = function() return {} end }");
    Script("MainApp", "CommonMain", "");
    OnStart("MainApp", "");
  }

  /// `pack` is "MainApp" or "Game/<Name>".
  void Script(std::string_view pack, std::string_view module, std::string_view source) {
    Write(fmt::format("Assets/{}/LuaScripts/{}.lua.txt", pack, module), source);
  }

  /// The body of the pack's "GameMain.Start". Its error is printed, and ends the run with exit code 1.
  void OnStart(std::string_view pack, std::string_view body) {
    Script(pack, "GameMain",
           fmt::format(R"(GameMain = {{}}
      function GameMain.Start()
        xpcall(function() {} end, function(message) print(message); Application.Quit(1) end)
      end)",
                       body));
  }

  /// Packs it, and answers the command that runs it without a window.
  std::vector<std::string> Install(const std::vector<std::string>& options) const {
    PackWhole(installed.path());
    std::vector<std::string> command = {BuildPath("bin/playpen"), "--headless", "--app",
                                        installed / "app",        "--data",     installed / "data"};
    command.insert(command.end(), options.begin(), options.end());
    return command;
  }

  TemporaryFolder installed;  ///< Holds "app" and "data".
};

}  // namespace test
