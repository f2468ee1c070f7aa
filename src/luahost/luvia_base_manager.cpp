#include "luahost/luvia_base_manager.h"

#include "engine/asset/resources.h"
#include "engine/scene/scene.h"
#include "engine/script/classes.h"

namespace playpen {
namespace {

constexpr int kFramesBetweenCollections = 100;

}  // namespace

void LuviaEnvStarter::Awake() {
  engine::RegisterScriptClasses();
}

void LuviaBaseManager::Awake() {
  if (const auto starter = engine::Resources::Load<GameObject>("LuaEnvStarter")) {
    Instantiate(starter);
  } else {
    Log::Error("You haven't generated luvia wrap classes!!!");
  }
  MonoSingletonBase::Awake();
}

void LuviaBaseManager::Init() {
  BuildEnvironment();
  engine::Scenes::OnLoaded().Add(this, [this](const Ref<engine::Scene>& scene, engine::LoadSceneMode) {
    if (statics().HasGameStart) SafeCall("GameMain.OnLevelWasLoaded(...)", {scene->name()}, false);
  });
}

void LuviaBaseManager::BuildEnvironment() {
  InitLuaEnv();
  OnInit();
  StartGame();
  StartHotfix(false);
}

void LuviaBaseManager::InitLuaEnv() {
  luaEnv = New<engine::LuaEnv>();
  statics().HasGameStart = false;
  luaEnv->AddLoader(GetCustomLoader());
}

void LuviaBaseManager::OnInit() {
  Require("CommonMain");
  if (!luaEnv) return;
  luaUpdater = gameObject()->GetOrAddComponent<LuaUpdater>();
  luaUpdater->OnInit(*luaEnv);
}

void LuviaBaseManager::StartGame() {
  if (!luaEnv || !CanStartGame()) return;
  Require("GameMain");
  SafeDoString("GameMain.Start()", false);
  statics().HasGameStart = true;
}

void LuviaBaseManager::Restart() {
  StopHotfix();
  Dispose();
  BuildEnvironment();
}

void LuviaBaseManager::Dispose() {
  if (luaUpdater) luaUpdater->OnDispose();
  if (const auto old = std::exchange(luaEnv, nullptr)) old->Dispose();
}

void LuviaBaseManager::Update() {
  if (!luaEnv) return;
  luaEnv->Tick();
  if (Time::frameCount() % kFramesBetweenCollections == 0) luaEnv->FullGc();
}

void LuviaBaseManager::OnApplicationQuit() {
  if (!luaEnv || !statics().HasGameStart) return;
  engine::Scenes::OnLoaded().Remove(this);
  SafeDoString("GameMain.OnApplicationQuit()", false);
}

void LuviaBaseManager::SafeDoString(std::string_view scriptContent, bool isLoggingError) {
  SafeCall(scriptContent, {}, isLoggingError);
}

void LuviaBaseManager::Require(const std::string& module) {
  SafeCall("require(...)", {module}, true);
}

void LuviaBaseManager::ReloadScript(const std::string& scriptName) {
  SafeCall("package.loaded[...] = nil", {scriptName}, true);
  Require(scriptName);
}

void LuviaBaseManager::SafeCall(std::string_view source, const std::vector<Any>& arguments,
                                bool isLoggingError) {
  if (!luaEnv) return;
  try {
    luaEnv->Compile(source)->Call(arguments);
  } catch (const engine::Error& error) {
    if (isLoggingError) Log::Error("xLuvia exception : {0}\n {1}", error.what(), error.trace());
  }
}

void LuviaBaseManager::Describe(ClassBuilder<LuviaBaseManager>& type) {
  type.Method("Startup", &LuviaBaseManager::Startup)
      .Method("SafeDoString", &LuviaBaseManager::SafeDoString)
      .Defaults({true})
      .Method("ReloadScript", &LuviaBaseManager::ReloadScript)
      .Method("Restart", &LuviaBaseManager::Restart)
      .Method("StartHotfix", &LuviaBaseManager::StartHotfix)
      .Method("StopHotfix", &LuviaBaseManager::StopHotfix);
}

}  // namespace playpen
