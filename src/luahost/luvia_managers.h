#pragma once

#include "luahost/luvia_base_manager.h"

// The two Lua hosts. Their loaders turn the module name "ui.panel" into the path "ui/panel.lua.txt", and
// answer the script's bytes; a module that is found nowhere is logged. In the environments, each module's
// chunk is named by its script's path in the project.

namespace playpen {

/// The script that a game starts from, "Assets/Game/Zoo/LuaScripts/GameMain.lua.txt". A game has its own: the
/// main app's would start the container again in the game's environment.
std::string GameEntryPath(const std::string& game);

/// The container's environment: the main app's scripts, from their first use to the end of the run.
class LuviaManagerMain : public LuviaHost<LuviaManagerMain> {
 public:
  /// With a final "/".
  static std::string& containerPathFolder();
  /// Prefers the built-in scripts to the main app's.
  static std::optional<std::string> CustomLoader(std::string& filepath);

  static void Describe(ClassBuilder<LuviaManagerMain>& type);

 private:
  engine::LuaEnv::Loader GetCustomLoader() const override;
};

/// The environment of the mini-game that was last started.
class LuviaManager : public LuviaHost<LuviaManager> {
 public:
  /// Prefers the game's scripts, for which the main app stands in, to the built-in ones; only the entry is
  /// always the game's own. While the game's pack cannot be read it finds none of them, nor any of the main
  /// app's.
  static std::optional<std::string> CustomLoader(std::string& filepath);

  /// Builds a new environment when the game folder is no longer the one that this one was built for, or when
  /// this one was built while the game's pack could not be read.
  Routine RestartGame();
  /// Lets the next `RestartGame` build a new environment even for the same game. Until then the environment's
  /// per-frame functions are no longer called: a game that the child has left does not run at the menu.
  void QuitGame();

  static void Describe(ClassBuilder<LuviaManager>& type);

 private:
  void Init() override;
  void InitLuaEnv() override;
  engine::LuaEnv::Loader GetCustomLoader() const override;
  bool CanStartGame() override;
  /// The game cannot go on: its environment goes, with what it held, and the container is told.
  void OnMemoryBoundPassed(const std::string& bound) override;

  /// The environment holds none of the game's scripts: it was made before the game's pack could be read.
  bool m_lacksGamePack = false;
};

}  // namespace playpen
