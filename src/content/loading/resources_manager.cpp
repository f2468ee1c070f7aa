#include "content/loading/resources_manager.h"

#include "content/packs/bundle_managers.h"
#include "engine/asset/asset_paths.h"
#include "engine/asset/resources.h"
#include "engine/asset/text_asset.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "foundation/file_helper.h"

namespace playpen::ResourcesManager {
namespace {

using engine::Class;
using engine::ClassOf;
using Manager = AssetBundleBaseGameManager;

constexpr char kMainAppRoot[] = "Assets/MainApp/";

std::string GameRoot(const std::string& gameName) {
  return "Assets/Game/" + gameName + "/";
}

// The accessors below hand out references into this, so each value can be replaced on its own.
// Before a game is set, `gameRoot` is "Assets/Game//".
struct State {
  Ref<ILoadPattern> pattern = New<DefaultLoadPattern>();
  std::string gameFolder;
  std::string gameRoot = GameRoot("");
  std::string mainAppRoot = kMainAppRoot;
  std::string builtInRoot{engine::kResourcesRoot};
};

LoadPatternEnum Pattern() {
  return LoadPattern()->ResourcesLoadPatternEnum();
}

/// Nothing once the app is quitting.
Ref<Manager> ManagerOf(const std::string& asset, bool isMainApp) {
  // A path that holds the main app's root anywhere goes to the main app even without the flag. The
  // constant decides here, not the replaceable folder in `State`.
  if (isMainApp || text::Contains(asset, kMainAppRoot)) return AssetBundleManager::Instance();
  return AssetBundleSubGameManager::Instance();
}

/// The same place in the main app, for a path in the running game.
std::string InMainApp(const std::string& asset) {
  // With the game Zoo, "Assets/Game/Zoo/A.png" becomes "Assets/MainApp/A.png". A path outside the
  // game's folder stays as it is, and `LoadFromBundles` and `Searched` compare the two to see
  // whether there is a second place to look.
  return text::Replace(asset, SUBGAME_RESOURCES_DIRECTORY(), kMainAppRoot);
}

/// How a bundle manager is asked, and when the main app may stand in.
struct Form {
  // A member pointer, so that `Load` and `LoadTyped` share one search and differ only in the
  // method they ask and in the fallback rule.
  Ref<Object> (Manager::*load)(const Class&, const std::string&);
  bool onlyForUnlisted;
};

Ref<Object> LoadFromBundles(const Form& form, const Class& type, const std::string& asset, bool isMainApp) {
  auto ask = [&](const Ref<Manager>& manager, const std::string& path) {
    return manager ? ((*manager).*form.load)(type, path) : nullptr;
  };
  const Ref<Manager> manager = ManagerOf(asset, isMainApp);
  if (Ref<Object> found = ask(manager, asset)) return found;

  const Ref<Manager> mainApp = AssetBundleManager::Instance();
  const std::string mainAsset = InMainApp(asset);
  // The main app has just been asked for this very path, so a second question would only repeat
  // the first.
  if (manager == mainApp && mainAsset == asset) return nullptr;
  // For `LoadTyped` the manager judges by both paths whether the main app may answer; `Load`
  // passes over this test.
  if (form.onlyForUnlisted && !Manager::ShouldFallbackFromMain(mainAsset, asset)) return nullptr;

  const Ref<Object> standIn = ask(mainApp, mainAsset);
  if (standIn) Log::Warning("Subapp res loading from main: " + asset);
  return standIn;
}

std::string GameBundles() {
  return GAME_FOLDER().empty() ? "the running game's bundles" : "the bundles of the game " + GAME_FOLDER();
}

// The name is the path below the built-in root without its extension: "UI/A" for
// "Assets/Resources/UI/A.png".
std::string BuiltInName(const std::string& asset) {
  const std::string path = FileHelper::GetPathWithoutExtension(asset);
  return FileHelper::AbsoluteToRelativePath(RESOURCES_LOCAL_DIRECTORY(), path);
}

// A miss in the bundles falls through to the built-in resources if the pattern allows them. With a
// pattern that uses neither, the result is null.
Ref<Object> LoadInForm(const Form& form, const Class& type, const std::string& asset, bool isMainApp) {
  if (UsesBundles(Pattern())) {
    if (Ref<Object> found = LoadFromBundles(form, type, asset, isMainApp)) return found;
  }
  return UsesBuiltIn(Pattern()) ? LoadResources(type, asset) : nullptr;
}

}  // namespace

Ref<ILoadPattern>& LoadPattern() {
  return Slot<State>().pattern;
}

std::string& GAME_FOLDER() {
  return Slot<State>().gameFolder;
}

std::string& SUBGAME_RESOURCES_DIRECTORY() {
  return Slot<State>().gameRoot;
}

std::string& MAINGAME_RESOURCES_DIRECTORY() {
  return Slot<State>().mainAppRoot;
}

std::string& RESOURCES_LOCAL_DIRECTORY() {
  return Slot<State>().builtInRoot;
}

// Name and root change together here: relative loads read the root, while messages read the name.
void SetGameFolderName(const std::string& gameName) {
  GAME_FOLDER() = gameName;
  SUBGAME_RESOURCES_DIRECTORY() = GameRoot(gameName);
}

Ref<Object> Load(const Class& type, const std::string& asset, bool isMainApp) {
  return LoadInForm({.load = &Manager::LoadAsset, .onlyForUnlisted = false}, type, asset, isMainApp);
}

Ref<Object> LoadTyped(const Class& type, const std::string& asset, bool isMainApp) {
  return LoadInForm({.load = &Manager::LoadTypedAsset, .onlyForUnlisted = true}, type, asset, isMainApp);
}

Ref<Object> LoadResources(const Class& type, const std::string& asset) {
  return engine::Resources::Load(BuiltInName(asset), type);
}

// Repeats the decisions of `LoadInForm` and `LoadFromBundles` without loading anything, so a
// change to their order has to be made here too.
std::string Searched(const std::string& asset, bool isMainApp) {
  std::vector<std::string> places;
  if (UsesBundles(Pattern())) {
    const bool isInMainApp = isMainApp || text::Contains(asset, kMainAppRoot);
    places.push_back("for " + asset + " in " + (isInMainApp ? "the main app's bundles" : GameBundles()));
    const std::string mainAsset = InMainApp(asset);
    // A main app path that `InMainApp` leaves unchanged has only one place, and is not listed
    // twice.
    if (!isInMainApp || mainAsset != asset)
      places.push_back("for " + mainAsset + " in the main app's bundles");
  }
  if (UsesBuiltIn(Pattern())) places.push_back("for " + BuiltInName(asset) + " among the built-in resources");
  return places.empty() ? "nowhere, since the load pattern loads nothing" : text::Join(places, ", then ");
}

AssetPromise LoadPromise(const Class* type, const std::string& asset, bool isMainApp,
                         const RetryPrompt& onClickRetry) {
  // Bad input gives a rejected promise and no exception, so callers handle it like an asset that
  // was not found.
  if (!type) return AssetPromise::Rejected("type is NULL: " + asset);
  if (asset.empty()) return AssetPromise::Rejected("asset path is NullOrEmpty");
  if (UsesBuiltIn(Pattern())) {
    if (const Ref<Object> builtIn = LoadResources(*type, asset)) return AssetPromise::Resolved(builtIn);
  }
  const Ref<Manager> manager = UsesBundles(Pattern()) ? ManagerOf(asset, isMainApp) : nullptr;
  // There is no manager when the pattern leaves out bundles or the app is quitting. The built-in
  // resources have had their turn by now.
  if (!manager) return AssetPromise::Rejected("can NOT find asset: " + asset);
  if (manager.As<AssetBundleManager>()) return manager->LoadAssetPromise(*type, asset, onClickRetry);
  return manager->LoadAssetPromise(*type, asset, onClickRetry, [=, mainAsset = InMainApp(asset)] {
    return AssetBundleManager::Instance()->LoadAssetPromise(*type, mainAsset, onClickRetry);
  });
}

Ref<Object> LoadByRelativePath(const std::string& assetName) {
  // Only the template takes a path alone, so this goes through `LoadTyped` with `Object`. The
  // overload with a class goes through `Load` and its wider fallback.
  return Load(SUBGAME_RESOURCES_DIRECTORY() + assetName);
}

Ref<Object> LoadByRelativePath(const Class& type, const std::string& assetName) {
  return Load(type, SUBGAME_RESOURCES_DIRECTORY() + assetName);
}

AssetPromise LoadByRelativePathPromise(const std::string& assetName, const RetryPrompt& onClickRetry) {
  return LoadByRelativePathPromise(&ClassOf<Object>(), assetName, onClickRetry);
}

AssetPromise LoadByRelativePathPromise(const Class* type, const std::string& assetName,
                                       const RetryPrompt& onClickRetry) {
  return LoadPromise(type, SUBGAME_RESOURCES_DIRECTORY() + assetName, false, onClickRetry);
}

Promise<std::vector<Ref<Object>>> LoadByRelativePathPromiseAll(const std::vector<std::string>& paths) {
  std::vector<AssetPromise> promises;
  // Every load is requested before the results are combined, and none is given a retry prompt.
  for (const std::string& path : paths) promises.push_back(LoadByRelativePathPromise(path));
  return AssetPromise::All(promises);
}

Ref<Object> LoadMainAppResource(const std::string& assetName) {
  return Load(MAINGAME_RESOURCES_DIRECTORY() + assetName, true);
}

Ref<Object> LoadMainAppResource(const Class& type, const std::string& assetName) {
  return Load(type, MAINGAME_RESOURCES_DIRECTORY() + assetName, true);
}

AssetPromise LoadMainAppResourcePromise(const Class* type, const std::string& assetName) {
  return LoadPromise(type, MAINGAME_RESOURCES_DIRECTORY() + assetName, true);
}

Ref<Object> LoadContainerResource(const std::string& assetName) {
  return Load(CONTAINER_RESOURCES_DIRECTORY + assetName, true);
}

Ref<Object> LoadContainerResource(const Class& type, const std::string& assetName) {
  return Load(type, CONTAINER_RESOURCES_DIRECTORY + assetName, true);
}

std::optional<std::string> LoadTextFile(const std::string& fileName) {
  const std::optional<std::string> bytes = LoadByteFile(fileName);
  if (!bytes) return std::nullopt;
  return New<engine::TextAsset>(*bytes)->text();
}

std::optional<std::string> LoadByteFile(const std::string& fileName) {
  try {
    // The test for the file is inside the `try` as well, so an exception from it is logged and
    // answered with nothing.
    if (engine::io::FileExists(fileName)) return engine::io::ReadFile(fileName);
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
  return std::nullopt;
}

}  // namespace playpen::ResourcesManager
