#pragma once

#include "content/loading/load_pattern.h"

/// The one way in which the app and its scripts load assets, each by its project path. The load pattern
/// chooses between bundles and built-in resources, and what a game lacks is taken from the main app.
/// A missing asset is answered with nothing.
namespace playpen::ResourcesManager {

using AssetPromise = Promise<Ref<Object>>;
/// Asks the user whether to try again, and later calls `answer` with the choice.
using RetryPrompt = Delegate<void(Delegate<void(bool)> answer)>;

inline constexpr char CONTAINER_RESOURCES_DIRECTORY[] = "Assets/KXLibraryOrrinHostkit/";

// The state of the run. The folders end with "/".
Ref<ILoadPattern>& LoadPattern();
std::string& GAME_FOLDER();
std::string& SUBGAME_RESOURCES_DIRECTORY();
std::string& MAINGAME_RESOURCES_DIRECTORY();
std::string& RESOURCES_LOCAL_DIRECTORY();

void SetGameFolderName(const std::string& gameName);

/// Bundles first. The main app stands in whenever the game yields nothing.
Ref<Object> Load(const engine::Class& type, const std::string& asset, bool isMainApp = false);
/// The same, but the main app stands in only for an asset that the game does not list.
Ref<Object> LoadTyped(const engine::Class& type, const std::string& asset, bool isMainApp = false);

template <class T = Object>
Ref<T> Load(const std::string& asset, bool isMainApp = false) {
  return LoadTyped(engine::ClassOf<T>(), asset, isMainApp).template As<T>();
}

/// Where a plain load looks for the asset, in its order, for a warning that it found nothing: "for
/// Assets/Game/Zoo/A.png in the bundles of the game Zoo, then for Assets/MainApp/A.png in the main app's
/// bundles".
std::string Searched(const std::string& asset, bool isMainApp = false);

/// The built-in resource for a path below "Assets/Resources/".
Ref<Object> LoadResources(const engine::Class& type, const std::string& asset);

template <class T>
Ref<T> LoadResources(const std::string& asset) {
  return LoadResources(engine::ClassOf<T>(), asset).template As<T>();
}

/// Built-in resources first. The main app stands in only for an asset that the game lists and does not yield;
/// one that the game does not list is rejected.
AssetPromise LoadPromise(const engine::Class* type, const std::string& asset, bool isMainApp = false,
                         const RetryPrompt& onClickRetry = nullptr);

// By a path in the running game's folder.
Ref<Object> LoadByRelativePath(const std::string& assetName);
Ref<Object> LoadByRelativePath(const engine::Class& type, const std::string& assetName);
AssetPromise LoadByRelativePathPromise(const std::string& assetName,
                                       const RetryPrompt& onClickRetry = nullptr);
AssetPromise LoadByRelativePathPromise(const engine::Class* type, const std::string& assetName,
                                       const RetryPrompt& onClickRetry = nullptr);
Promise<std::vector<Ref<Object>>> LoadByRelativePathPromiseAll(const std::vector<std::string>& paths);

// By a path in the main app's folder.
Ref<Object> LoadMainAppResource(const std::string& assetName);
Ref<Object> LoadMainAppResource(const engine::Class& type, const std::string& assetName);
AssetPromise LoadMainAppResourcePromise(const engine::Class* type, const std::string& assetName);

// By a path in the container's folder.
Ref<Object> LoadContainerResource(const std::string& assetName);
Ref<Object> LoadContainerResource(const engine::Class& type, const std::string& assetName);

// A file of the device: nothing when it is missing, or cannot be read, which is logged.
std::optional<std::string> LoadTextFile(const std::string& fileName);
std::optional<std::string> LoadByteFile(const std::string& fileName);

void Describe(StaticBuilder& type);

}  // namespace playpen::ResourcesManager
