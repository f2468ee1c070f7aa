#include "content/loading/resources_manager.h"

namespace playpen::ResourcesManager {
namespace {

using engine::Class;
using Path = const std::string&;

const Class& Given(const Class* type) {
  if (!type) throw engine::Error("A class of asset is needed");
  return *type;
}

void DescribeLoads(StaticBuilder& type) {
  type.Static("Load", [](Path asset) { return Load(asset); })
      .Static("Load", [](const Class* wanted, Path asset,
                         bool isMainApp) { return Load(Given(wanted), asset, isMainApp); })
      .Defaults({false})
      .Static("LoadResources",
              [](const Class* wanted, Path asset) { return LoadResources(Given(wanted), asset); })
      .Static("LoadByRelativePath", [](Path name) { return LoadByRelativePath(name); })
      .Static("LoadByRelativePath",
              [](const Class* wanted, Path name) { return LoadByRelativePath(Given(wanted), name); })
      .Static("LoadMainAppResource", [](Path name) { return LoadMainAppResource(name); })
      .Static("LoadMainAppResource",
              [](const Class* wanted, Path name) { return LoadMainAppResource(Given(wanted), name); })
      .Static("LoadContainerResource", [](Path name) { return LoadContainerResource(name); })
      .Static("LoadContainerResource",
              [](const Class* wanted, Path name) { return LoadContainerResource(Given(wanted), name); })
      .Static("LoadTextFile", &LoadTextFile)
      .Static("LoadByteFile", &LoadByteFile);
}

void DescribePromises(StaticBuilder& type) {
  type.Static("LoadPromise",
              [](const Class* wanted, std::optional<std::string> asset, bool isMainApp,
                 const RetryPrompt& prompt) {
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
