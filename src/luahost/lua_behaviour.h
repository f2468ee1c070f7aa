#pragma once

#include "engine/asset/text_asset.h"
#include "engine/script/lua_env.h"
#include "luahost/injection.h"

namespace playpen {

/// Binds its object to an instance of the Lua class that its script returns, and forwards the object's life
/// to the instance's functions; see docs/content/scripts.md. Once its environment is gone it does nothing.
class LuaBehaviourBase : public Component {
 public:
  Ref<engine::TextAsset> luaScript;
  Ref<SceneInjections> sceneInjections;
  std::vector<Ref<Injection>> injections;
  Ref<engine::LuaTable> scriptEnv;        ///< The script's own globals.
  Ref<engine::LuaTable> returnScriptEnv;  ///< The instance.

  /// Loads a script and starts it inside the call. A behaviour takes only one.
  void SetScript(const std::string& assetname);
  Ref<engine::LuaTable> GetTable() const { return returnScriptEnv; }

  /// Calls the instance's function of that name, if it has one.
  void AnimationCallback(const std::string& luaMethod);
  void ApplicationDidEnterBackground() { m_hooks.didEnterBackground(returnScriptEnv); }
  void ApplicationWillEnterForeground() { m_hooks.willEnterForeground(returnScriptEnv); }

  static void Describe(ClassBuilder<LuaBehaviourBase>& type);

 protected:
  /// The mini-game's, unless overridden; as is `LoadLuaScript`.
  virtual Ref<engine::LuaEnv> GetLuaEnv() const;
  virtual void CheckAssetBundleManager() const {}
  virtual void SetMessager() {}
  virtual Ref<Object> LoadLuaScript(const std::string& assetName) const;

 private:
  using Hook = Delegate<void(Ref<engine::LuaTable> self)>;

  struct Hooks {
    Hook awake;
    Hook start;
    Hook onDestroy;
    Hook didEnterBackground;
    Hook willEnterForeground;
    Delegate<void(Ref<engine::LuaTable> self, bool hasFocus)> onApplicationFocus;
    Hook onEnable;
    Hook onDisable;
  };

  void Awake() override;
  void Start() override;
  void OnEnable() override { m_hooks.onEnable(returnScriptEnv); }
  void OnDisable() override { m_hooks.onDisable(returnScriptEnv); }
  void OnApplicationFocus(bool hasFocus) override { m_hooks.onApplicationFocus(returnScriptEnv, hasFocus); }
  void OnDestroy() override;

  void StartScript();
  Ref<engine::LuaTable> NewScriptEnv();
  /// Gives a table "this" and the injections.
  void Inject(engine::LuaTable& table);
  Ref<engine::LuaTable> NewInstance(const Any& luaClass) const;
  /// The script's path in the project, or else its name.
  std::string ScriptPath() const;
  static Hooks ReadHooks(const engine::LuaTable& instance);

  Ref<engine::LuaEnv> luaEnv;
  bool isManualSetScript = false;
  Hooks m_hooks;
};

/// A behaviour of a mini-game. Its script can also be told of collisions and triggers.
class LuaBehaviour : public LuaBehaviourBase {
 private:
  void CheckAssetBundleManager() const override;
  void SetMessager() override;
};

/// A behaviour of the container.
class LuaBehaviourMain : public LuaBehaviourBase {
 public:
  /// Takes the phone's callback message, and does nothing with it.
  void Native_Callback(const std::string& /*param*/) {}

  static void Describe(ClassBuilder<LuaBehaviourMain>& type);

 private:
  Ref<engine::LuaEnv> GetLuaEnv() const override;
  Ref<Object> LoadLuaScript(const std::string& assetName) const override;
};

}  // namespace playpen
