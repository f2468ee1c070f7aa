#include "content/packs/bundle_managers.h"

#include "content/catalogue/game_path.h"
#include "content/catalogue/local_game_state_info.h"
#include "content/hotfix/background_res_manager.h"
#include "content/packs/main_app_trial.h"
#include "content/packs/name_rules.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "foundation/settings.h"

namespace playpen {
namespace {

namespace io = engine::io;

// The hot-fix tasks are no cache but a record: without it, a fix waiting for the next start would be lost,
// and one that was applied would be fetched and applied again.
void RemoveAllButHotFixTasks(const std::string& root) {
  const std::string tasks = io::FileName(io::ParentFolder(BackgroundResManager::TASK_INFO_FILE()));
  for (const std::string& name : io::ListFolders(root)) {
    if (name != tasks) io::RemoveFolder(io::JoinPath(root, name));
  }
  for (const std::string& name : io::ListFiles(root)) io::RemoveFile(io::JoinPath(root, name));
}

}  // namespace

void AssetBundleManager::Awake() {
  MonoSingleton::Awake();
  Launch();
}

void AssetBundleManager::Launch() {
  engine::Guarded(*this, "ClearErrorCache", [this] { ClearErrorCache(); });
  StartLaunch(Common::MAINAPP, false);
}

bool AssetBundleManager::Relaunch() {
  if (!WaitForLaunch()) return false;
  // As after an update of the main app, which is then judged as at a start.
  MainAppTrial::Relaunched();
  Launch();
  return true;
}

void AssetBundleManager::ClearErrorCache() {
  if (!Settings()->IsClearCache || engine::Preferences::GetInt(IsCacheClearedKey()) != 0) return;

  Log::Info("Delete cached assetbundle: {}", engine::io::FolderExists(Common::PATH()) ? "True" : "False");
  RemoveAllButHotFixTasks(Common::PATH());
  for (const std::string& game : LocalGameStateInfo::Instance()->GetGameList()) {
    if (Common::IsPackName(game)) engine::io::RemoveFolder(GamePath::GetGameFolder(game));
  }
  engine::Preferences::SetInt(IsCacheClearedKey(), 1);
}

void AssetBundleManager::Describe(ClassBuilder<AssetBundleManager>& type) {
  type.StaticProperty("Instance", &AssetBundleManager::Instance)
      .Method("Relaunch", &AssetBundleManager::Relaunch);
}

// Its launch copies built-in files into the pack's folder, which must not be the main app's or the hot
// fixes'.
void AssetBundleSubGameManager::Launch(const std::string& gamePackName, bool isSkipAssetBundle) {
  const std::string fault = GameNameFault(gamePackName);
  if (fault.empty()) {
    StartLaunch(gamePackName, isSkipAssetBundle);
  } else {
    RefuseLaunch(gamePackName, fault);
  }
}

bool AssetBundleSubGameManager::Relaunch(const std::string& gamePackName, bool isSkipAssetBundle) {
  if (IsReady && (GamePackName == gamePackName || IsFailed())) return false;
  Launch(gamePackName, IsReady && isSkipAssetBundle);
  return true;
}

AssetBundleSubGameManager::Bundle AssetBundleSubGameManager::LoadAssetBundle(const std::string& bundle) {
  // A short name, such as "art", is also found inside the names of the main app's bundles.
  if (GamePackName.empty() || Common::IsMainAppBundle(bundle)) return nullptr;
  return AssetBundleBaseGameManager::LoadAssetBundle(bundle, GamePackName);
}

void AssetBundleSubGameManager::Describe(ClassBuilder<AssetBundleSubGameManager>& type) {
  type.StaticProperty("Instance", &AssetBundleSubGameManager::Instance)
      .Method("Launch", &AssetBundleSubGameManager::Launch)
      .Defaults({false})
      .Method("Relaunch", &AssetBundleSubGameManager::Relaunch)
      .Defaults({false});
}

}  // namespace playpen
