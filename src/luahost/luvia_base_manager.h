#pragma once

#include "foundation/singleton.h"
#include "luahost/lua_updater.h"

namespace playpen {

/// Owns one Lua environment and takes it through the entry sequence: require "CommonMain", bind the per-frame
/// globals, require "GameMain", call "GameMain.Start()". All of that happens when the host is created.
class LuviaBaseManager : public MonoSingletonBase {
 public:
  /// Of the framework's scripts, among the built-in resources.
  static constexpr char frameworkPathFolder[] = "LuaScripts/";

  std::string CurrentGameFolder;  ///< The game that the environment was built for.
  bool HasGameStart = false;      ///< Whether "GameMain.Start()" has been issued in this environment.

  std::string gamePathFolder() const { return "Assets/Game/" + CurrentGameFolder + "/LuaScripts/"; }
  /// Nothing between two environments.
  const Ref<engine::LuaEnv>& GetLuaEnv() const { return luaEnv; }

  /// Runs a chunk, if there is an environment. No error comes out of it.
  void SafeDoString(std::string_view scriptContent, bool isLoggingError);
  /// Forgets a loaded module and requires it again.
  void ReloadScript(const std::string& scriptName);

  // The entry sequence, after the environment has been made.
  void OnInit();
  void StartGame();

  /// Disposes of the environment and builds another.
  void Restart();
  void Dispose() override;

  static void Describe(ClassBuilder<LuviaBaseManager>& type);

 protected:
  void Awake() override;
  void Init() override;
  virtual engine::LuaEnv::Loader GetCustomLoader() const = 0;
  /// The whole entry sequence, in a new environment.
  void BuildEnvironment();

 private:
  void Update() override;
  void OnApplicationQuit() override;
  void InitLuaEnv();
  void Require(const std::string& module);
  /// The chunk gets the `arguments` as "...", so that no name is ever spliced into its text.
  void SafeCall(std::string_view source, const std::vector<Any>& arguments, bool isLoggingError);

  Ref<engine::LuaEnv> luaEnv;
  Ref<LuaUpdater> luaUpdater;
};

/// Readies the bridge before a host makes its environment, and destroys its object in its first frame.
class LuviaEnvStarter : public Component {
 private:
  void Awake() override;
  void Start() override { Destroy(gameObject()); }
};

}  // namespace playpen
