#include "app/launchers.h"

#include "content/hotfix/background_res_manager.h"
#include "content/loading/resources_manager.h"
#include "content/loading/scene_resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "content/packs/main_app_trial.h"
#include "debugtools/console/console_server.h"
#include "debugtools/runtime_debug.h"
#include "engine/asset/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "foundation/server_settings.h"
#include "luahost/luvia_managers.h"
#include "promotion/promote_manager.h"
#include "promotion/promote_ui_manager.h"
#include "shell/qv_application.h"

namespace playpen {
namespace {

using enum CommandPosEnum;

constexpr const char* kLaunchTemplate = "Prefabs/GameLaunch.prefab";
/// The midpoints of the edges, clockwise from the top for the log and anticlockwise from the left for the
/// console.
constexpr auto kLogTaps = {Top, Right, Bottom, Left, Top};
constexpr auto kConsoleTaps = {Left, Bottom, Right, Top, Left};

void InstantiateOrFail(const Ref<Object>& original, std::string_view name) {
  if (!original) throw engine::Error(fmt::format("The template {} cannot be loaded", name));
  Instantiate(original);
}

void CreateAppObject() {
  if (engine::FindObjectOfType<QVApplication>()) return;
  InstantiateOrFail(engine::Resources::Load<GameObject>(kAppObjectTemplate), kAppObjectTemplate);
}

void LoadFromBundles() {
  Settings()->IsNeedHotFix = true;
  SceneResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
  ResourcesManager::LoadPattern() = New<AssetBundleLoadPattern>();
}

void ApplyLogSetting() {
  const bool isEnabled = Settings()->IsLogEnabled;
  // An error either way, so that nobody ships an app without having seen it.
  Log::Error(isEnabled ? "SettingAsset中日志已开启，上线包请关闭！！"
                       : "SettingAsset中日志已关闭，需要调试请打开！！");
  Log::SetEnabled(isEnabled);
}

void CreateLogSwitch() {
  auto& taps = Settings()->CommandPostions;
  if (taps.empty()) taps = kLogTaps;
  RuntimeDebug::CreateRuntimeCommand("LogSwitcher", taps, &Log::SetEnabled);
}

void SwitchConsole(bool isOn) {
  Log::SetEnabled(isOn);
  if (isOn) {
    ConsoleServer::Instance()->StartServer(Servers().consolePort, true);
  } else {
    ConsoleServer::Instance()->Stop();
  }
}

/// A Lua error is logged by the host, so the answer is always the same.
template <class Host>
std::string RunLua(const std::string& chunk) {
  Host::Instance()->SafeDoString(chunk, true);
  return "DONE";
}

/// What a launch does once in a run, however often the first scene is loaded.
struct LaunchState {
  bool hasLaunched = false;
};

/// In the start in which an installed main app failed to come up: stops its scripts, installs the built-in
/// main app in its place, and loads the first scene again, whose launcher brings that one up.
Routine FallBackToTheBuiltIn(Ref<engine::SceneAsset> firstScene) {
  co_await NextFrame();  // Once the failure is told.
  if (const auto container = LuviaManagerMain::ExistingInstance()) container->Dispose();
  if (const auto game = LuviaManager::ExistingInstance()) {
    game->QuitGame();
    game->Dispose();
  }
  // What its scripts may have left that would hold the built-in one's.
  engine::Time::SetTimeScale(1);
  MainAppTrial::SetAsideTheFailed();
  const auto bundles = AssetBundleManager::Instance();
  while (!bundles->Relaunch()) co_await NextFrame();
  while (!bundles->WaitForLaunch()) co_await NextFrame();
  if (const auto container = LuviaManagerMain::ExistingInstance()) container->Restart();
  engine::Scenes::Load(firstScene);
}

/// On the app object, which outlives the scenes that a main app loads.
bool StartFallBack() {
  const auto app = QVApplication::AppInstance();
  const auto firstScene = engine::Resources::Load<engine::SceneAsset>(kFirstScene);
  if (!app || !firstScene) return false;
  app->StartRoutine(FallBackToTheBuiltIn(firstScene));
  return true;
}

}  // namespace

Routine OrrinGameLauncher::Launch() {
  CreateAppObject();
  LoadFromBundles();
  MainAppTrial::FallBack() = &StartFallBack;
  MainAppTrial::Begin();
  while (!AssetBundleManager::Instance()->WaitForLaunch()) co_await NextFrame();

  BeforeHotFixes();
  const Routine hotFixes = BackgroundResManager::CheckTaskFinished();
  co_await hotFixes;

  const auto launchTemplate =
      ResourcesManager::LoadMainAppResource(engine::ClassOf<GameObject>(), kLaunchTemplate);
  if (!launchTemplate && MainAppTrial::Fail(fmt::format("it has no template {}", kLaunchTemplate))) co_return;
  InstantiateOrFail(launchTemplate, kLaunchTemplate);
  AfterTemplate();
  if (std::exchange(Slot<LaunchState>().hasLaunched, true)) co_return;
  ApplyLogSetting();
  PromoteManager::isPromoteLogEnabled() = true;
  CreateLogSwitch();
  RuntimeDebug::CreateRuntimeCommand("ConsoleServerSwitcher", kConsoleTaps, ConsoleSwitch());
  AfterLaunch();
}

void OrrinGameLauncher::AfterTemplate() {
  MainAppTrial::Pass();
}

Delegate<void(bool)> OrrinGameLauncher::ConsoleSwitch() const {
  return &SwitchConsole;
}

void GameLaunch::BeforeHotFixes() {
  BackgroundResManager::SetLuaExecutor(&RunLua<LuviaManagerMain>);
}

Delegate<void(bool)> GameLaunch::ConsoleSwitch() const {
  return [](bool isOn) {
    SwitchConsole(isOn);
    ConsoleServer::Instance()->AddLuaStartAction(&RunLua<LuviaManagerMain>, &RunLua<LuviaManager>, "LUA:");
  };
}

void GameLaunch::AfterLaunch() {
  PromoteUIManager::InitCallback();
}

}  // namespace playpen
