/*
 * Loads assets and scenes from installed bundles once a launch has set IsReady. The
 * ResourcesManifest turns an asset path or scene name into bundle names; a bundle is opened after
 * its dependencies, from the running game's pack or else the main app's, and the asset is read
 * from the first one that opens. Each manager keeps the bundles it opened in assetbundleDic and
 * notes damaged ones in m_unreadable until the next launch clears both. The existence checks
 * answer from manifests and files on disk without opening a bundle.
 */
#include <algorithm>

#include "content/packs/bundle_managers.h"
#include "engine/asset/asset_bundle.h"
#include "engine/asset/asset_error.h"
#include "engine/asset/bundle_file.h"
#include "engine/core/text.h"
#include "engine/io/file.h"
#include "engine/io/files.h"
#include "foundation/file_helper.h"

namespace playpen {
namespace {

namespace io = engine::io;
using Manager = AssetBundleBaseGameManager;

/// Their bundles count as a part of every package.
constexpr const char* kTestScenes[] = {"Game002_TestScene", "Game001_TestScene"};

/// Answers what `load` does, or logs its error after `prefix` and answers nothing.
template <class Load>
auto OrLogged(std::string_view prefix, Load load) -> decltype(load()) {
  // The result type is that of `load`, so it must be one that nullptr converts to. Exceptions not
  // derived from std::exception pass through.
  try {
    return load();
  } catch (const std::exception& error) {
    Log::Error("{}{}", prefix, error.what());
    return nullptr;
  }
}

void WarnOfSceneBundle(const std::string& bundle) {
  Log::Warning("AssetBundleManager.LoadScene() - Can't Load AssetBundle({})", bundle);
}

}  // namespace

bool Manager::IsOwnBundle(const std::string& bundle) const {
  // Every string contains the empty one, so without the first test any bundle would count as own
  // before the first launch.
  return !GamePackName.empty() && text::Contains(text::ToLower(bundle), GamePackName);
}

Manager::Bundle Manager::Cached(const std::string& bundle) const {
  const auto found = assetbundleDic.find(bundle);
  return found == assetbundleDic.end() ? nullptr : found->second;
}

// Virtual, so a derived manager can name another pack; OpenInEitherPack and FindAllAssetNames come
// through here.
Manager::Bundle Manager::LoadAssetBundle(const std::string& bundle) {
  return LoadAssetBundle(bundle, Common::MAINAPP);
}

Manager::Bundle Manager::LoadAssetBundle(const std::string& bundle, const std::string& pack) {
  if (!MainManifest) return nullptr;
  // The cache is asked before the pack is checked, and by the exact spelling of the name.
  if (Bundle cached = Cached(bundle)) return cached;
  // A name must stay inside the pack folder and contain the pack's name. For pack "game001",
  // "game002_ui" answers null, which lets OpenInEitherPack turn to the other manager.
  if (!io::IsConfined(bundle) || !text::Contains(text::ToLower(bundle), text::ToLower(pack))) return nullptr;

  std::string path = Common::GetFileFullName(bundle, pack);
  // A bundle whose copy the launch put off is installed here, on its first use. If that fails,
  // OpenInstalled finds no file and answers null.
  if (!io::FileExists(path)) {
    path = Common::GetPackFileFullName(Common::PATH(), bundle, pack);
    engine::Guarded("installing " + bundle, [&] {
      FileHelper::SyncCopyStreamingAssetsToFile(Common::GetInitialFileFullName(bundle, pack), path);
    });
  }
  const Bundle opened = OpenInstalled(bundle, path);
  // Only a success is kept, so a bundle that failed is tried again at the next request.
  if (opened) assetbundleDic[bundle] = opened;
  return opened;
}

// A bundle that is missing has been named by the copy that failed to install it. One that is there but
// damaged is named once a launch, since every asset of it asks again, and it stays closed: it never yields
// wrong bytes.
Manager::Bundle Manager::OpenInstalled(const std::string& bundle, const std::string& path) {
  if (!io::FileExists(path)) return nullptr;
  std::string reason;
  try {
    return New<engine::AssetBundle>(engine::BundleFile::Open(path));
  } catch (const engine::AssetError& error) {
    reason = error.what();
  } catch (const io::FileError& error) {
    reason = error.what();
  }
  // `second` is true only for the first insertion, which limits the log to one line per bundle.
  // The set also feeds IsAssetInUnreadableBundle.
  if (m_unreadable.insert(bundle).second) {
    Log::Error(
        "The bundle {} cannot be read, so nothing in it can load until the pack is downloaded again: {}",
        bundle, reason);
  }
  return nullptr;
}

// The game comes first and the main app second; the opened bundle is cached by the manager that
// opened it, which need not be the caller.
Manager::Bundle Manager::OpenInEitherPack(const std::string& bundle) {
  if (const Ref<Manager> game = AssetBundleSubGameManager::Instance()) {
    if (Bundle opened = game->LoadAssetBundle(bundle)) return opened;
  }
  const Ref<Manager> mainApp = AssetBundleManager::Instance();
  return mainApp ? mainApp->LoadAssetBundle(bundle) : nullptr;
}

Manager::Bundle Manager::LoadAssetBundleAndDependencies(const std::string& bundle, bool isLogError) {
  if (bundle.empty() || !MainManifest) {
    Log::Error(bundle.empty() ? "assetbundlename is null!" : "Main manifest is null!");
    return nullptr;
  }
  // Stops at the first dependency that cannot be opened. If a bundle needs B and C and C fails,
  // the bundle is not opened, while B stays open in its cache.
  for (const std::string& dependency : MainManifest->GetAllDependencies(bundle)) {
    if (OpenInEitherPack(dependency)) continue;
    if (isLogError) Log::Error("{}'s Dependencie AssetBundle can't find. Name is {}!", bundle, dependency);
    return nullptr;
  }
  return OpenInEitherPack(bundle);
}

// The order of the names decides: once one opens, the rest are not touched.
Manager::Bundle Manager::OpenFirst(const Names& bundles, bool isLogError) {
  for (const std::string& bundle : bundles) {
    if (Bundle opened = LoadAssetBundleAndDependencies(bundle, isLogError)) return opened;
  }
  return nullptr;
}

bool Manager::IsAssetInUnreadableBundle(const std::string& asset) const {
  const Names bundles = FindAllAssetBundleNameByAsset(text::ToLower(asset));
  return std::ranges::any_of(bundles,
                             [&](const std::string& bundle) { return m_unreadable.contains(bundle); });
}

Manager::Bundle Manager::OpenBundleOfAsset(const std::string& asset) {
  // Testing IsReady first keeps the lookup from logging an error. The manifest is searched in
  // lower case, while the bundle is later asked with the caller's spelling.
  return IsReady ? OpenFirst(FindAllAssetBundleNameByAsset(text::ToLower(asset)), true) : nullptr;
}

Ref<Object> Manager::LoadAsset(const engine::Class& type, const std::string& asset) {
  return OrLogged("AssetBundleSubGameManager.LoadAsset is falid!  ", [&] {
    const Bundle bundle = OpenBundleOfAsset(asset);
    return bundle ? bundle->LoadAsset(asset, type) : nullptr;
  });
}

// Works like LoadAsset above, apart from the text before a logged error.
Ref<Object> Manager::LoadTypedAsset(const engine::Class& type, const std::string& asset) {
  return OrLogged("AssetBundleSubGameManager.LoadAsset is failed!\n", [&] {
    const Bundle bundle = OpenBundleOfAsset(asset);
    return bundle ? bundle->LoadAsset(asset, type) : nullptr;
  });
}

// Only the asset is loaded in the background; its bundle and the dependencies are opened before
// this returns.
Ref<engine::AssetRequest> Manager::LoadAssetAsync(const engine::Class& type, const std::string& asset) {
  return OrLogged("AssetBundleSubGameManager.LoadAsset is falid!\n", [&] {
    const Bundle bundle = OpenBundleOfAsset(asset);
    return bundle ? bundle->LoadAssetAsync(asset, type) : nullptr;
  });
}

Ref<Object> Manager::TryLoadAsset(const engine::Class& type, const std::string& asset) {
  const Names bundles = FindAllAssetBundleNameByAsset(asset);
  // The opened bundles are now cached, so LoadTypedAsset finds them without reading the files
  // again.
  if (OpenFirst(bundles, true)) return LoadTypedAsset(type, asset);
  // The caller still gets null this time. An empty list means that the manifest knows no such
  // asset, so there is nothing to fetch.
  if (!bundles.empty()) PreloadGivenAssetBundlesAsync(bundles, nullptr);
  return nullptr;
}

Ref<engine::SceneOperation> Manager::LoadSceneAsync(const std::string& sceneName,
                                                    engine::LoadSceneMode mode) {
  // The return type is spelled out because the lambda returns both nullptr and a Ref, which cannot
  // be deduced together.
  return OrLogged("AssetBundleManager.LoadAsset is falid!\n", [&]() -> Ref<engine::SceneOperation> {
    const std::string name = IsReady ? FindAssetBundleNameByScene(sceneName) : "";
    if (name.empty()) return nullptr;
    const Bundle bundle = LoadAssetBundleAndDependencies(name, true);
    if (!bundle) {
      WarnOfSceneBundle(name);
      return nullptr;
    }
    const std::string& path = ResourcesManifest->FindScene(sceneName)->ScenePath;
    const auto scene = bundle->LoadAsset<engine::SceneAsset>(path);
    // Caught by OrLogged, so the caller sees null and the log gets the message.
    if (!scene) throw engine::Error(name + " does not hold " + path);
    return engine::Scenes::Load(scene, mode);
  });
}

// Really opens the bundle and its dependencies, so after true a following LoadSceneAsync finds
// them cached. A missing dependency is not logged by name here, only the scene's bundle.
bool Manager::CheckIsSceneReady(const std::string& sceneName) {
  const std::string bundle = FindAssetBundleNameByScene(sceneName);
  if (bundle.empty()) return false;
  if (LoadAssetBundleAndDependencies(bundle, false)) return true;
  WarnOfSceneBundle(bundle);
  return false;
}

Manager::Names Manager::FindAllAssetBundleNameByAsset(const std::string& asset) const {
  if (IsReady && ResourcesManifest) return ResourcesManifest->GetAllAssetBundleName(asset);
  Log::Error(IsReady ? "ResourceManifest is null, can not load " + asset
                     : name() + " not ready, can not load " + asset);
  return {};
}

// The empty string stands for not ready, no manifest or unknown scene alike; callers test for it
// with empty().
std::string Manager::FindAssetBundleNameByScene(const std::string& sceneName) const {
  if (IsReady && ResourcesManifest) return ResourcesManifest->GetAssetBundleNameBySceneLevelName(sceneName);
  Log::Error(GetClass().name() + (IsReady ? " ResourcesManifest is null" : " is not ready"));
  return "";
}

// The bundle stays open afterwards. One that cannot be opened gives an empty list, just like one
// without assets.
Manager::Names Manager::FindAllAssetNames(const std::string& bundle) {
  const Bundle opened = LoadAssetBundle(bundle);
  return opened ? opened->GetAllAssetNames() : Names();
}

Manager::Names Manager::FindAllAssetBundleFilesNameByPackage(const std::string& packageName) const {
  const auto* package = IsReady ? ResourcesPackages.Find(packageName) : nullptr;
  if (!package) return {};

  Names bundles;
  auto add = [&bundles](const std::string& bundle) {
    // Drops empty names and repeats while keeping the order of first use.
    if (!bundle.empty() && std::ranges::count(bundles, bundle) == 0) bundles.push_back(bundle);
  };
  for (const std::string& asset : package->AssetList) {
    // Only the first holder counts. With a in x and y, b in x, and c in z, the result is x, z,
    // followed by the test scenes' bundles.
    if (const Names holders = FindAllAssetBundleNameByAsset(asset); !holders.empty()) add(holders.front());
  }
  for (const char* scene : kTestScenes) add(FindAssetBundleNameByScene(scene));
  return bundles;
}

// Counts only bundles of this manager's own pack, so an asset that the manifest places elsewhere
// does not count.
bool Manager::HasAsset(const std::string& asset) const {
  return IsReady && std::ranges::any_of(FindAllAssetBundleNameByAsset(text::ToLower(asset)),
                                        [this](const std::string& bundle) { return IsOwnBundle(bundle); });
}

bool Manager::ShouldFallbackFromMain(const std::string& mainAsset, const std::string& asset) {
  const auto mainApp = AssetBundleManager::Instance();
  const auto game = AssetBundleSubGameManager::Instance();
  // A missing game manager counts as lacking the asset; a missing main app gives false.
  return mainApp && mainApp->HasAsset(mainAsset) && !(game && game->HasAsset(asset));
}

bool Manager::IsExist(const std::string& bundle) const {
  if (!IsReady || !io::IsConfined(bundle)) return false;
  // The name picks the folder: with GamePackName "game001", "game001_ui" is sought in that pack
  // and any other name in the main app. A damaged file still counts as existing.
  return io::FileExists(
      Common::GetFileFullName(bundle, IsOwnBundle(bundle) ? GamePackName : Common::MAINAPP));
}

// One installed holder is enough. The path is looked up as given, so it must be in lower case.
bool Manager::IsAssetExist(const std::string& asset) const {
  return IsReady && std::ranges::any_of(FindAllAssetBundleNameByAsset(asset),
                                        [this](const std::string& bundle) { return IsExist(bundle); });
}

// Tells whether the manifest places the scene in a bundle, not whether that bundle is installed.
bool Manager::IsSceneExist(const std::string& sceneName) const {
  return !FindAssetBundleNameByScene(sceneName).empty();
}

bool Manager::CheckAssetBundleIsEmbedded(const std::string& bundle) const {
  // Does not wait for IsReady: the manifest alone is enough, and an unknown bundle gives false.
  const auto* record = ResourcesManifest ? ResourcesManifest->Find(bundle) : nullptr;
  return record && record->IsEmbeded;
}

}  // namespace playpen
