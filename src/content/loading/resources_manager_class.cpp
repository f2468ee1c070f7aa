/*
 * Describes the asset loads and their shared state to scripts. `Describe` is the entry: it adds
 * the state, then the direct loads, then the promises. Direct loads that take a class pass it
 * through `Given`, which throws on null, and the bundle-backed ones hand their result to `Told`,
 * which warns when there is none. The promises take a null class as it is, since `LoadPromise`
 * answers it with a rejection.
 */
#include "content/loading/resources_manager.h"

namespace playpen::ResourcesManager {
namespace {

using engine::Class;
using Path = const std::string&;

const Class& Given(const Class* type) {
  // The loads take their class by reference, so null has to be stopped before the pointer is
  // followed.
  if (!type) throw engine::Error("A class of asset is needed");
  return *type;
}

/// A script that gets nothing is told why, since a path that names nothing would otherwise end in silence.
/// The app's own loads may try what a game need not have, and stay quiet.
Ref<Object> Told(Ref<Object> found, const std::string& asset, bool isMainApp) {
  // `asset` must be the full project path and `isMainApp` the flag the load used, or the warning
  // names places that were not searched.
  if (!found) Log::Warning("ResourcesManager: found nothing; looked " + Searched(asset, isMainApp));
  return found;
}

// Repeats the prefix that `LoadByRelativePath` adds, for the warning alone: with the game Zoo,
// "A.png" is reported as "Assets/Game/Zoo/A.png".
std::string InGame(Path name) {
  return SUBGAME_RESOURCES_DIRECTORY() + name;
}

std::string InMainApp(Path name) {
  return MAINGAME_RESOURCES_DIRECTORY() + name;
}

std::string InContainer(Path name) {
  return CONTAINER_RESOURCES_DIRECTORY + name;
}

void DescribeLoads(StaticBuilder& type) {
  // A path alone picks the template with `Object`, hence `LoadTyped`; the form with a class calls
  // the plain `Load`.
  type.Static("Load", [](Path asset) { return Told(Load(asset), asset, false); })
      .Static("Load",
              [](const Class* wanted, Path asset, bool isMainApp) {
                return Told(Load(Given(wanted), asset, isMainApp), asset, isMainApp);
              })
      .Defaults({false})
      .Static("LoadResources",
              [](const Class* wanted, Path asset) { return LoadResources(Given(wanted), asset); })
      .Static("LoadByRelativePath",
              [](Path name) { return Told(LoadByRelativePath(name), InGame(name), false); })
      .Static("LoadByRelativePath",
              [](const Class* wanted, Path name) {
                // The load gets the bare name, because it adds the folder itself. Passing it
                // `InGame(name)` would add the folder twice.
                return Told(LoadByRelativePath(Given(wanted), name), InGame(name), false);
              })
      .Static("LoadMainAppResource",
              [](Path name) { return Told(LoadMainAppResource(name), InMainApp(name), true); })
      .Static("LoadMainAppResource",
              [](const Class* wanted, Path name) {
                return Told(LoadMainAppResource(Given(wanted), name), InMainApp(name), true);
              })
      .Static("LoadContainerResource",
              [](Path name) { return Told(LoadContainerResource(name), InContainer(name), true); })
      .Static("LoadContainerResource",
              [](const Class* wanted, Path name) {
                // True because the load passes true: the container's assets are asked of the main
                // app's bundles, though their folder is another.
                return Told(LoadContainerResource(Given(wanted), name), InContainer(name), true);
              })
      .Static("LoadTextFile", &LoadTextFile)
      .Static("LoadByteFile", &LoadByteFile);
}

void DescribePromises(StaticBuilder& type) {
  type.Static("LoadPromise",
              [](const Class* wanted, std::optional<std::string> asset, bool isMainApp,
                 const RetryPrompt& prompt) {
                // A missing path becomes an empty one, which `LoadPromise` rejects, so the script
                // gets a failed promise and no exception.
                return LoadPromise(wanted, asset.value_or(""), isMainApp, prompt);
              })
      .Defaults({false, nullptr})
      .Static("LoadByRelativePathPromise",
              [](Path name, const RetryPrompt& prompt) { return LoadByRelativePathPromise(name, prompt); })
      .Defaults({nullptr})
      .Static("LoadByRelativePathPromise",
              [](const Class* wanted, Path name, const RetryPrompt& prompt) {
                return LoadByRelativePathPromise(wanted, name, prompt);
              })
      .Defaults({nullptr})
      .Static("LoadByRelativePathPromiseAll", &LoadByRelativePathPromiseAll)
      .Static("LoadMainAppResourcePromise", &LoadMainAppResourcePromise);
}

}  // namespace

void Describe(StaticBuilder& type) {
  // The fields are given as accessors and not as values, since `SetGameFolderName` changes two of
  // them during the run. The container's folder is fixed, and so a constant.
  type.StaticField("LoadPattern", &LoadPattern)
      .StaticField("GAME_FOLDER", &GAME_FOLDER)
      .StaticField("SUBGAME_RESOURCES_DIRECTORY", &SUBGAME_RESOURCES_DIRECTORY)
      .StaticField("MAINGAME_RESOURCES_DIRECTORY", &MAINGAME_RESOURCES_DIRECTORY)
      .StaticField("RESOURCES_LOCAL_DIRECTORY", &RESOURCES_LOCAL_DIRECTORY)
      .Constant("CONTAINER_RESOURCES_DIRECTORY", std::string(CONTAINER_RESOURCES_DIRECTORY))
      .Static("SetGameFolderName", &SetGameFolderName);
  DescribeLoads(type);
  DescribePromises(type);
}

}  // namespace playpen::ResourcesManager
