/*
 * Runs a behaviour's Lua script and ties the object's life to the instance that the script's class
 * creates. `StartScript` is the one way in, from `Awake` for a script set in the template or from
 * `SetScript` for one given by path. It runs the chunk in its own globals, calls "New", injects
 * values and reads the hooks, which the later life-cycle calls then use. The mini-game and
 * container variants differ in the environment they take and where they load scripts from.
 */
#include "luahost/lua_behaviour.h"

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "luahost/contact_forwarders.h"
#include "luahost/luvia_managers.h"

namespace playpen {
namespace {

using engine::LuaTable;

Ref<engine::LuaEnv> EnvironmentOf(const Ref<LuviaBaseManager>& host) {
  return host ? host->GetLuaEnv() : nullptr;
}

}  // namespace

Ref<engine::LuaEnv> LuaBehaviourBase::GetLuaEnv() const {
  return EnvironmentOf(LuviaManager::Instance());
}

Ref<Object> LuaBehaviourBase::LoadLuaScript(const std::string& assetName) const {
  return ResourcesManager::LoadByRelativePath(assetName);
}

void LuaBehaviourBase::Awake() {
  if (luaScript && !isManualSetScript) StartScript();
}

void LuaBehaviourBase::Start() {
  // A script given by `SetScript` has had its "Start" inside that call, so it must not get a
  // second one here.
  if (!isManualSetScript) m_hooks.start(returnScriptEnv);
}

void LuaBehaviourBase::SetScript(const std::string& assetname) {
  luaScript = LoadLuaScript(assetname).As<engine::TextAsset>();
  if (luaEnv) return Log::Error("the script was setup!Don't set again");
  if (!luaScript) return Log::Error("your script path is error!please check filepath : {}", assetname);
  // Set before the script runs, so that a later `Awake` or `Start` of the component leaves it
  // alone.
  isManualSetScript = true;
  StartScript();
  m_hooks.start(returnScriptEnv);
}

void LuaBehaviourBase::StartScript() {
  luaEnv = GetLuaEnv();
  if (!luaEnv) throw engine::Error("There is no Lua environment for the script " + luaScript->name());
  // The injections are among the script's globals before its chunk runs, so even its top-level
  // code can read them.
  scriptEnv = NewScriptEnv();
  CheckAssetBundleManager();

  const auto results = luaEnv->DoString(luaScript->bytes(), ScriptPath(), scriptEnv);
  if (results.empty()) {
    return Log::Error("Not table returned! :{}  ->  {}: a behaviour script must return its class table",
                      name(), ScriptPath());
  }
  // "New" runs before the instance gets its injections: inside it they can be read as globals, but
  // not yet through the instance.
  const auto instance = NewInstance(results.front());
  Inject(*instance);
  // Taken once, before "Awake" runs. A hook that the script defines or replaces in its "Awake" or
  // later is not seen.
  m_hooks = ReadHooks(*instance);
  returnScriptEnv = instance;
  // Needs `returnScriptEnv`, as the contact forwarders look up their functions in it. It comes
  // before "Awake", so functions defined there get no forwarder.
  SetMessager();
  m_hooks.awake(returnScriptEnv);
}

Ref<LuaTable> LuaBehaviourBase::NewScriptEnv() {
  const auto table = luaEnv->NewTable();
  const auto metaTable = luaEnv->NewTable();
  // Reads of unknown names fall through to the shared globals, while plain assignments stay in
  // this table. If a script sets `count = 1`, another behaviour's script does not see it.
  metaTable->Set("__index", luaEnv->Global());
  table->SetMetaTable(metaTable);
  Inject(*table);
  return table;
}

void LuaBehaviourBase::Inject(LuaTable& table) {
  // A copy, so that the shared records are not added to the behaviour's own list.
  auto records = injections;
  if (sceneInjections) {
    records.insert(records.end(), sceneInjections->variables.begin(), sceneInjections->variables.end());
  }
  table.Set("this", this);
  // Later records win: a shared one replaces the behaviour's own of the same name, and a record
  // named "this" replaces the component set above.
  for (const Ref<Injection>& record : records) {
    if (record) table.Set(record->name(), record);
  }
}

Ref<LuaTable> LuaBehaviourBase::NewInstance(const Any& luaClass) const {
  const auto classTable = luaClass.object().As<LuaTable>();
  const auto make = classTable ? classTable->Get("New").object().As<engine::LuaFunction>() : nullptr;
  // Covers a result that is no table, a class without "New" and a "New" that is no function.
  if (!make) {
    throw engine::Error(ScriptPath() +
                        ": a behaviour script must return its class table, with a function \"New\"");
  }

  const auto results = make->Call();
  const auto instance = results.empty() ? nullptr : results.front().object().As<LuaTable>();
  if (!instance)
    throw engine::Error(ScriptPath() + ": the \"New\" of its class must return the instance table");
  return instance;
}

// Named by its path, as modules are, for its messages to tell which file they mean.
std::string LuaBehaviourBase::ScriptPath() const {
  return luaScript->path().empty() ? luaScript->name() : luaScript->path();
}

LuaBehaviourBase::Hooks LuaBehaviourBase::ReadHooks(const LuaTable& instance) {
  return {.awake = instance.Get<Hook>("Awake"),
          .start = instance.Get<Hook>("Start"),
          .onDestroy = instance.Get<Hook>("OnDestroy"),
          .didEnterBackground = instance.Get<Hook>("ApplicationDidEnterBackground"),
          .willEnterForeground = instance.Get<Hook>("ApplicationWillEnterForeground"),
          .onApplicationFocus = instance.Get<decltype(Hooks::onApplicationFocus)>("OnApplicationFocus"),
          .onEnable = instance.Get<Hook>("OnEnable"),
          .onDisable = instance.Get<Hook>("OnDisable")};
}

void LuaBehaviourBase::AnimationCallback(const std::string& luaMethod) {
  // The local reference keeps the instance during the call, even if the script clears the field.
  // The function is looked up anew each time, so unlike the hooks it may be defined late.
  const Ref<LuaTable> instance = returnScriptEnv;
  if (instance && instance->isAlive()) instance->Get<Hook>(luaMethod)(instance);
}

void LuaBehaviourBase::OnDestroy() {
  // Guarded, so that an error in "Delete" does not keep "OnDestroy" from being called.
  engine::Guarded(*this, "Delete", [this] { AnimationCallback("Delete"); });
  m_hooks.onDestroy(returnScriptEnv);
}

void LuaBehaviourBase::Describe(ClassBuilder<LuaBehaviourBase>& type) {
  type.Field("luaScript", &LuaBehaviourBase::luaScript)
      .Field("sceneInjections", &LuaBehaviourBase::sceneInjections)
      .Field("injections", &LuaBehaviourBase::injections)
      .Field("scriptEnv", &LuaBehaviourBase::scriptEnv, kScript)
      .Field("returnScriptEnv", &LuaBehaviourBase::returnScriptEnv, kScript)
      .Method("SetScript", &LuaBehaviourBase::SetScript)
      .Method("GetTable", &LuaBehaviourBase::GetTable)
      .Method("AnimationCallback", &LuaBehaviourBase::AnimationCallback)
      .Method("ApplicationDidEnterBackground", &LuaBehaviourBase::ApplicationDidEnterBackground)
      .Method("ApplicationWillEnterForeground", &LuaBehaviourBase::ApplicationWillEnterForeground);
}

void LuaBehaviour::CheckAssetBundleManager() const {
  const auto bundles = AssetBundleSubGameManager::Instance();
  // Only reports: the script is started in any case. With a load pattern other than asset bundles
  // there is nothing to be ready, so nothing is logged.
  if (bundles && bundles->IsReady) return;
  if (ResourcesManager::LoadPattern()->ResourcesLoadPatternEnum() != LoadPatternEnum::AssetBundle) return;
  Log::Error("Error script started, as subapp's AssetBundle manager is not ready : {}", name());
}

void LuaBehaviour::SetMessager() {
  AddContactForwarders(*this);
}

Ref<engine::LuaEnv> LuaBehaviourMain::GetLuaEnv() const {
  return EnvironmentOf(LuviaManagerMain::Instance());
}

Ref<Object> LuaBehaviourMain::LoadLuaScript(const std::string& assetName) const {
  return ResourcesManager::LoadMainAppResource(assetName);
}

void LuaBehaviourMain::Describe(ClassBuilder<LuaBehaviourMain>& type) {
  type.Method("Native_Callback", &LuaBehaviourMain::Native_Callback);
}

}  // namespace playpen
