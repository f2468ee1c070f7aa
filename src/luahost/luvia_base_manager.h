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

  // Hot fixes reach the scripts as commands, so these do nothing; the entry sequence calls them all the same.
  void StartHotfix(bool /*restart*/) {}
  void StopHotfix() {}

  static void Describe(ClassBuilder<LuviaBaseManager>& type);

 protected:
  /// What each host class holds once, whichever of its instances is running.
  struct Statics {
    std::string CurrentGameFolder;  ///< The game that the environment was built for.
    bool HasGameStart = false;      ///< Whether "GameMain.Start()" has been issued in this environment.
  };

  void Awake() override;
  void Init() override;
  virtual engine::LuaEnv::Loader GetCustomLoader() const = 0;
  /// Whether "GameMain" is to be required and started. A host that answers no has logged why.
  virtual bool CanStartGame() { return true; }
  /// After a script of the environment was stopped for a memory bound, which `bound` names; the stop's error,
  /// with its file and line, has been logged where it was caught. What the script keeps is collected.
  virtual void OnMemoryBoundPassed(const std::string& bound);
  /// Makes the environment and installs the loader.
  virtual void InitLuaEnv();
  /// The whole entry sequence, in a new environment.
  void BuildEnvironment();
  /// Until the next binding, the environment's per-frame globals are not called.
  void StopPerFrameCalls();

 private:
  virtual Statics& statics() const = 0;
  void Update() override;
  void OnApplicationQuit() override;
  /// Answers where the module came from, or nothing when it could not be loaded.
  std::optional<std::string> Require(const std::string& module);
  /// The chunk gets the `arguments` as "...", so that no name is ever spliced into its text. Answers its
  /// results, or nothing after an error.
  std::optional<std::vector<Any>> SafeCall(std::string_view source, const std::vector<Any>& arguments,
                                           bool isLoggingError);
  /// Warns of each per-frame global that "GameMain" has defined, since `before` was taken.
  void WarnOfLatePerFrameGlobals(const Any& before);
  /// A call of the host into "GameMain". An error is logged once, with the file that "GameMain" came from.
  void CallEntry(std::string_view call, std::string_view source, const std::vector<Any>& arguments);

  Ref<engine::LuaEnv> luaEnv;
  std::optional<std::string> m_entryPath;  ///< Of "GameMain" in this environment, once it has loaded.
  Ref<LuaUpdater> luaUpdater;
};

/// A host class, with statics of its own: the container and the game each have a folder and a start flag.
template <class T>
class LuviaHost : public MonoSingleton<T, LuviaBaseManager> {
 public:
  static std::string& CurrentGameFolder() { return Slot<StaticsOfClass>().CurrentGameFolder; }
  static bool& HasGameStart() { return Slot<StaticsOfClass>().HasGameStart; }
  static std::string gamePathFolder() { return "Assets/Game/" + CurrentGameFolder() + "/LuaScripts/"; }

 protected:
  static void DescribeHost(ClassBuilder<T>& type) {
    type.StaticProperty("Instance", &T::Instance)
        .StaticField("CurrentGameFolder", &CurrentGameFolder)
        .StaticField("HasGameStart", &HasGameStart);
  }

 private:
  struct StaticsOfClass : LuviaBaseManager::Statics {};
  LuviaBaseManager::Statics& statics() const final { return Slot<StaticsOfClass>(); }
};

/// Readies the bridge before a host makes its environment, and destroys its object in its first frame.
class LuviaEnvStarter : public Component {
 private:
  void Awake() override;
  void Start() override { Destroy(gameObject()); }
};

}  // namespace playpen
