/*
 * Runs the launch of one pack: it drops everything held for the previous pack, installs the
 * built-in files when the installed ones are absent, older or half copied, and then reads the
 * manifests. StartLaunch and RefuseLaunch both begin with StopAndForget. Preprocess goes on as a
 * coroutine, awaits CopyAllInitialFiles where a copy is due, and ends in PreprocessFinished, which
 * sets either IsReady or an error code. A saved flag for each pack carries the state of the copy
 * over a restart of the app.
 */
#include <algorithm>
#include <set>

#include "content/download/pack_comparison.h"
#include "content/packs/bundle_manager_base.h"
#include "content/packs/main_app_check.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/net/web_request.h"
#include "foundation/settings.h"
#include "shell/bridge/phone_info.h"

namespace playpen {
namespace {

namespace io = engine::io;
namespace Preferences = engine::Preferences;
using Manager = AssetBundleBaseGameManager;

/// The pack's own bundles, in the order of its manifest.
Manager::Names OwnBundles(const ResourcesManifest& manifest, const std::string& pack) {
  Manager::Names names;
  for (const auto& [key, bundle] : manifest.RawData->AssetBundles) {
    // Only the bundle's name is lowered, so `pack` must already be in lower case, as GamePackName
    // is. For "game001", "Game001_ui" is taken and keeps its own spelling.
    if (text::ToLower(bundle.AssetBundleName).starts_with(pack)) names.push_back(bundle.AssetBundleName);
  }
  return names;
}

// May answer null; both callers test for that and then leave the installed files alone.
Ref<ResourcesManifest> LoadBuiltInManifest(const std::string& pack) {
  return Common::LoadResourcesManifestByPath(
      Common::GetInitialFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, pack));
}

bool IsConfigurationFile(const std::string& name) {
  return name == Common::MAIN_MANIFEST_FILE_NAME || name == Common::RESOURCES_MANIFEST_FILE_NAME ||
         name == Common::RESOURCES_PACKAGE_FILE_NAME;
}

// Only files directly in the pack folder are spared by name; a subfolder goes with all it holds.
void RemoveAllButConfiguration(const std::string& packFolder) {
  for (const std::string& folder : io::ListFolders(packFolder))
    io::RemoveFolder(io::JoinPath(packFolder, folder));
  for (const std::string& file : io::ListFiles(packFolder)) {
    if (!IsConfigurationFile(file)) io::RemoveFile(io::JoinPath(packFolder, file));
  }
}

/// Saved at once: the flag is what tells the next start that the app was killed in the middle of a copy.
void SetFinishedFlag(const std::string& key, bool finished) {
  Preferences::SetInt(key, finished ? 1 : 0);
  Preferences::Save();
}

}  // namespace

Manager::AssetBundleBaseGameManager() = default;
Manager::~AssetBundleBaseGameManager() = default;

std::string Manager::ResRoot() const {
  return Common::GetPackFileFullName(Common::PATH(), "", GamePackName);
}

std::string Manager::IsCacheClearedKey() {
  return "IsCleared_" + QVUtils::GetThisAppVerName();
}

// The order matters: StopAndForget stops all routines, so it must come before the new one starts.
// The promises are rejected last, so code that runs on a rejection finds the new pack's name in
// place.
void Manager::StartLaunch(const std::string& pack, bool isSkipAssetBundle) {
  StopAndForget(pack);
  StartRoutine(Preprocess(isSkipAssetBundle));
  RejectPendingPromises();
}

// The error is set after StopAndForget, which would reset it to None. With it set, WaitForLaunch
// is true at once.
void Manager::RefuseLaunch(const std::string& pack, const std::string& reason) {
  StopAndForget(pack);
  Error(emErrorCode::LoadMainManifestFailed, pack + ": " + reason);
  Log::Error(GamePackName + "  assetbundle manager Launch Fail!");
  RejectPendingPromises();
}

void Manager::StopAndForget(const std::string& pack) {
  GamePackName = text::ToLower(pack);
  // The map is emptied before the first bundle is unloaded, so a lookup in the meantime cannot
  // find a bundle that is closing.
  for (const auto& [name, bundle] : std::exchange(assetbundleDic, {})) {
    if (bundle) bundle->Unload(false);
  }
  mCacheRequests.clear();
  m_unreadable.clear();
  MainManifest = nullptr;
  ResourcesManifest = nullptr;
  // Version and ResourcesPackages keep the previous pack's values until PreprocessFinished
  // replaces them; package lookups are held off by this flag.
  IsReady = false;
  ErrorCode = emErrorCode::None;
  StopAllRoutines();
}

void Manager::OnDestroy() {
  MonoSingletonBase::OnDestroy();
  IsReady = false;
  if (!engine::Runtime::Current().isEnding()) RejectPendingPromises();
}

// Whatever goes wrong, it ends ready or failed, for the app's start waits on that.
Routine Manager::Preprocess(bool isSkipAssetBundle) {
  try {
    io::CreateFolders(ResRoot());
    const std::string installed = Common::GetFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, GamePackName);
    ResourcesManifest = Common::LoadResourcesManifestByPath(installed);
    // Worked out before the switch is tested, because NeedsInitialCopy can itself turn
    // IsNeedHotFix on.
    const bool copy = !io::FileExists(installed) || NeedsInitialCopy(ResourcesManifest);

    // With the hot-fix switch off the built-in files are the installed ones.
    if (copy && Settings()->IsNeedHotFix) {
      // The old manifest moves into the copy, which needs it to find the bundles to delete; the
      // member stays null until the new one is read.
      const Routine copying =
          CopyAllInitialFiles(std::exchange(ResourcesManifest, nullptr), isSkipAssetBundle);
      Common::LatestInitialCopy(GamePackName) = copying;
      co_await copying;
    }
    // Before any of the main app's scripts run: they are what would fetch a better one.
    if (GamePackName == Common::MAINAPP && Settings()->IsNeedHotFix) {
      // Mend answers through this reference, so the value counts only after the wait.
      bool replaceWithBuiltIn = false;
      const Routine mended = MainAppCheck::Mend(replaceWithBuiltIn);
      co_await mended;
      if (replaceWithBuiltIn) {
        io::CreateFolders(ResRoot());
        const Routine copying =
            CopyAllInitialFiles(std::exchange(ResourcesManifest, nullptr), isSkipAssetBundle);
        Common::LatestInitialCopy(GamePackName) = copying;
        co_await copying;
      }
    }
  } catch (const std::exception& error) {
    Log::Error(error.what());
    // The copy may have taken the manifest out of the member before it failed, so whatever is
    // installed is read again and may still serve.
    if (Common::IsPackName(GamePackName)) ResourcesManifest = Common::LoadResourcesManifest(GamePackName);
  }
  // Stands outside the handler because C++ allows no co_await in a catch block.
  co_await NextFrame();
  if (!PreprocessFinished()) Log::Error(GamePackName + "  assetbundle manager Launch Fail!");
}

bool Manager::NeedsInitialCopy(const Ref<playpen::ResourcesManifest>& current) {
  const std::string& pack = GamePackName;
  const auto initial = LoadBuiltInManifest(pack);
  // Without a built-in manifest there is nothing to copy from, even if nothing is installed.
  if (!initial) return false;
  if (!current) {
    Log::Info(pack + "  COPY TRUE: ResourcesManifest Null");
    return true;
  }

  const std::uint32_t installed = current->RawData->Version;
  const std::uint32_t builtIn = initial->RawData->Version;
  // Installed 7 against built-in 9 copies. Installed 9 against built-in 7 passes this test and the
  // next, so a downloaded update is not replaced on account of its version.
  if (installed < builtIn) {
    Log::Info("{}  COPY TRUE: Current Version smaller than Resource Version :{}  <  {}", pack, installed,
              builtIn);
    return true;
  }
  // The default of 1 means that a pack with no stored flag does not count as interrupted.
  if (installed == builtIn && Preferences::GetInt(IsCopiedAllInitialFilesKey(), 1) == 0) {
    Log::Info("{}  COPY TRUE: Current Version == Resource Version :{}  ==  {}     {}:0", pack, installed,
              builtIn, IsCopiedAllInitialFilesKey());
    return true;
  }
  if (Settings()->isSingleGameApp &&
      QVUtils::GetThisAppVerName() != Preferences::GetString(CopiedVersionKey())) {
    Log::Info(pack + "  do_initial_copy ===> Sub true");
    Settings()->IsNeedHotFix = true;
    return true;
  }
  return false;
}

Routine Manager::CopyAllInitialFiles(Ref<playpen::ResourcesManifest> current, bool isSkipAssetBundle) {
  const std::string pack = GamePackName;
  Log::Info(pack + "  Start => CopyAllInitialFiles");
  // Cleared before anything is deleted, so an app killed at any later point copies again at its
  // next launch.
  SetFinishedFlag(IsCopiedAllInitialFilesKey(), false);
  RemoveReplacedBundles(current);

  bool failed = false;
  // A failure is only noted, and the remaining files are still tried.
  const Action onFailure = [&failed] { failed = true; };
  for (const char* name : Common::MAIN_CONFIG_NAME_ARRAY) {
    const Routine copy = Common::StartCopyInitialFile(name, pack, onFailure);
    co_await copy;
  }
  ResourcesManifest = Common::LoadResourcesManifest(pack);
  if (!ResourcesManifest) Log::Warning(pack + "  Can't load ResourcesManifest file!");
  // Leaving here keeps the flag at 0, which makes the next launch copy again if the versions are
  // equal.
  if (!ResourcesManifest || failed) co_return;
  // The copied version is not stored on this path, since no bundle was copied.
  if (isSkipAssetBundle) co_return SetFinishedFlag(IsCopiedAllInitialFilesKey(), true);

  Log::Info(pack + "   => CopyAllInitialFiles : copy assetbundle");
  const Names bundles = OwnBundles(*ResourcesManifest, pack);
  for (const std::string& bundle : bundles) {
    Log::Info(pack + "    => CopyAllInitialFiles : " + bundle);
    io::CreateFolders(io::ParentFolder(Common::GetFileFullName(bundle, pack)));
    if (Settings()->IsRealtimeHotFix) {
      co_await NextFrame();  // The bundle is copied when it is first opened.
    } else {
      const Routine copy = Common::StartCopyInitialFile(bundle, pack, onFailure);
      co_await copy;
    }
  }
  if (failed) co_return;

  // Set before the flag, whose Save then writes both.
  Preferences::SetString(CopiedVersionKey(), QVUtils::GetThisAppVerName());
  SetFinishedFlag(IsCopiedAllInitialFilesKey(), true);
  Log::Info(pack + " => CopyAllInitialFiles End");
}

// Before the manifests are replaced, also when no bundle is copied: an update trusts the installed manifests,
// so an old bundle beside the new ones would stay for good.
void Manager::RemoveReplacedBundles(const Ref<playpen::ResourcesManifest>& current) const {
  const auto builtIn = LoadBuiltInManifest(GamePackName);
  if (!builtIn) return;
  io::RemoveFile(DownloadRecordPath(GamePackName));  // It vouches for files that are about to go.
  // Bundles of both manifests count, so one that the new manifest has dropped is cleared away too.
  Names bundles = OwnBundles(*builtIn, GamePackName);
  if (current) std::ranges::copy(OwnBundles(*current, GamePackName), std::back_inserter(bundles));
  ClearBundleFolders(bundles);
}

void Manager::ClearBundleFolders(const Names& bundles) const {
  std::set<std::string> folders;
  for (const std::string& bundle : bundles) {
    // Absolute paths in a set: bundles that share a folder clear it once, and the comparison with
    // ResRoot below works on like forms.
    folders.insert(io::ParentFolder(io::AbsolutePath(Common::GetFileFullName(bundle, GamePackName))));
  }
  for (const std::string& folder : folders) {
    // A parent folder sorts before its subfolders, so a subfolder may already have gone with it.
    if (!io::FolderExists(folder)) continue;
    Log::Info(GamePackName + "   Delete directory:" + folder);
    if (folder == io::AbsolutePath(ResRoot())) {
      RemoveAllButConfiguration(folder);
    } else {
      io::RemoveFolder(folder);
    }
  }
}

bool Manager::PreprocessFinished() {
  const std::string& pack = GamePackName;
  // For any other name the manifest stays null after StopAndForget, and the launch fails just
  // below.
  if (Common::IsPackName(pack)) MainManifest = Common::LoadMainManifest(pack);
  if (!MainManifest) {
    Error(emErrorCode::LoadMainManifestFailed, pack + " Can't load MainManifest file!");
    return false;
  }
  if (!ResourcesManifest) {
    Error(emErrorCode::LoadResourcesManiFestFailed, pack + " Can't load ResourcesInfo file!");
    return false;
  }
  ResourcesPackages = Common::LoadResourcesPackages(pack);
  Version = ResourcesManifest->RawData->Version;
  // Set only when both manifests and the packages are in place, for the lookups rely on it.
  IsReady = !IsFailed();
  Log::Info(pack + " AssetbundleSubGameManager launch finish:" + pack);
  return true;
}

void Manager::Error(emErrorCode code, const std::string& message) {
  ErrorCode = code;
  Log::Warning("[AssetBundleError] - {}\n{}", ToString(code), message);
}

}  // namespace playpen
