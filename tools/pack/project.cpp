/*
 * Reads a content project from disk into a Project, with each pack's files already sorted into
 * bundles. ReadProject takes the resources, the loose trees and the two optional JSON files, then
 * the main app and then each game. AddFolder does the work for a pack: it reads one folder, takes
 * the settings out, runs the build steps and shares the files out by BundleLeaf. Files in bundles
 * keep their full project path as key, so that references can be matched with them later.
 */
#include "pack/project.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

#include "content/packs/name_rules.h"
#include "content/packs/pack_names.h"
#include "engine/asset/asset_error.h"
#include "engine/asset/asset_paths.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "luahost/luvia_managers.h"
#include "pack/build_steps.h"

namespace playpen::pack {
namespace {

namespace io = engine::io;
using engine::AssetError;
using engine::Json;
using engine::text::ToLower;

const std::string kMainAppName = Common::MAINAPP;
const std::string kMainAppRoot = "Assets/MainApp/";
const std::string kContainerFolder = "KXLibraryOrrinHostkit";
const std::string kGamesRoot = "Assets/Game/";
const std::string kPackSettingsFile = "pack.json";
const std::string kLooseFilesBundle = "root";

/// The files below `folder`, but for hidden ones, each under `prefix` and its path there.
FileSet ReadFolder(const std::string& folder, const std::string& prefix = "") {
  FileSet files;
  for (const std::string& path : io::ListFilesBelow(folder)) {
    // Leaves out whole folders too: ".git/config" and "Art/.cache/a.png" are both hidden.
    bool hidden = path.starts_with('.') || path.find("/.") != std::string::npos;
    if (!hidden) files[prefix + path] = io::ReadFile(io::JoinPath(folder, path));
  }
  return files;
}

FileSet ReadResources(const std::string& project, const std::string& assetsFolder) {
  const std::string root(engine::kResourcesRoot);
  FileSet resources = ReadFolder(io::JoinPath(project, root), root);
  std::set<std::string> replaced;
  for (const auto& [path, bytes] : resources) replaced.insert(ToLower(path));
  for (auto& [path, bytes] : ReadFolder(assetsFolder, root)) {
    // A project's file takes the place of the built-in one at the same path, compared without
    // case: two paths that differ only in case would make FindDependencies throw.
    if (!replaced.contains(ToLower(path))) resources[path] = std::move(bytes);
  }
  // Runs after the merge, so a step sees the project's resources and the built-in ones together.
  RunBuildSteps(resources);
  return resources;
}

void ApplySetting(Pack& pack, const std::string& key, const Json& value) {
  if (key == "version") {
    // Checked before the assignment, which would otherwise wrap: 4294967296 would become 0.
    if (!std::in_range<std::uint32_t>(value.AsInteger()))
      value.ThrowExpected("a number from 0 to 4294967295");
    pack.version = value.AsInteger();
  } else if (key == "builtIn") {
    pack.builtIn = value.AsBool();
  } else if (key == "compress") {
    pack.compress = value.AsBool();
  } else {
    throw engine::JsonError("no such setting");
  }
}

Json ParseObject(const std::string& text, const std::string& path, JsonLines* lines = nullptr) {
  Json document = ParseProjectJson(text, path, lines);
  if (!document.isObject()) throw AssetError(path + ": expected an object");
  return document;
}

Json ReadOptionalObject(const std::string& project, const std::string& name, JsonLines* lines = nullptr) {
  // A missing file counts as an empty object, and so gives no fault and no lines.
  return ParseObject(io::TryReadFile(io::JoinPath(project, name)).value_or("{}"), name, lines);
}

void ApplySettings(Pack& pack, const std::string& path, const std::string& text) {
  const Json settings = ParseObject(text, path);
  for (const auto& [key, value] : settings.members()) {
    try {
      ApplySetting(pack, key, value);
    } catch (const engine::JsonError& error) {
      throw AssetError(fmt::format("{}: {}: {}", path, key, error.what()));
    }
  }
}

/// The last part of the name of the bundle for a file, from the file's path in its pack.
std::string BundleLeaf(const std::string& path) {
  // The top folder decides: "Art/ui/a.png" gives the leaf "art", and "a.png", with no folder,
  // gives "root". Different folders may give the same leaf, as "Root" does with the loose files;
  // they then share a bundle.
  std::size_t slash = path.find('/');
  std::string leaf = slash == std::string::npos ? kLooseFilesBundle : ToLower(path.substr(0, slash));
  std::ranges::replace_if(leaf, std::not_fn(IsPlainNameCharacter), '_');
  // The app takes any bundle whose name holds this word for one of the main app's.
  return engine::text::Replace(leaf, kMainAppName, "main_app") + Common::EXTENSION;
}

/// Adds the project's folder `root` to a pack: one bundle below `bundleFolder` for each folder in it.
void AddFolder(Pack& pack, const std::string& project, const std::string& root,
               const std::string& bundleFolder) {
  FileSet files = ReadFolder(io::JoinPath(project, root), root);
  // Taken out before the build steps and the bundling, so the settings file does not ship. Without
  // one the pack keeps the settings it has.
  if (auto settings = files.extract(root + kPackSettingsFile))
    ApplySettings(pack, settings.key(), settings.mapped());
  RunBuildSteps(files);
  for (auto& [path, bytes] : files) {
    // For the root "Assets/Game/Maze/" and the bundle folder "maze", the file
    // "Assets/Game/Maze/Art/a.png" goes into "maze/art" plus the extension, still under its full
    // path.
    pack.bundles[io::JoinPath(bundleFolder, BundleLeaf(path.substr(root.size())))][path] = std::move(bytes);
  }
}

Pack ReadMainApp(const std::string& project) {
  Pack pack{kMainAppName};
  AddFolder(pack, project, "Assets/" + kContainerFolder + "/",
            kMainAppName + "/" + ToLower(kContainerFolder));
  // Both folders fill the same pack. Should each have a pack.json, this later one wins for a
  // setting that both give.
  AddFolder(pack, project, kMainAppRoot, kMainAppName);
  return pack;
}

void CheckGameName(const std::string& name, const std::vector<Pack>& others) {
  std::vector<std::string> names;
  for (const Pack& other : others) names.push_back(other.name);
  const std::string fault = NewGameNameFault(name, names);
  if (!fault.empty()) throw AssetError(fmt::format("{}{}: {}", kGamesRoot, name, fault));
}

/// Nothing stands in for a game's entry: without its own the game cannot start.
void CheckGameEntry(const Pack& pack) {
  // Looks through what the build steps left, so it must follow AddFolder. Case is ignored, as it
  // is when references are matched.
  const std::string entry = GameEntryPath(pack.name);
  for (const auto& [bundle, files] : pack.bundles) {
    for (const auto& [path, bytes] : files) {
      if (ToLower(path) == ToLower(entry)) return;
    }
  }
  throw AssetError(entry + ": no such file, and the game starts from it");
}

}  // namespace

bool Pack::isMainApp() const {
  return name == kMainAppName;
}

Project ReadProject(const std::string& folder, const std::string& assetsFolder) {
  if (!io::FolderExists(io::JoinPath(folder, "Assets"))) {
    throw AssetError(folder + ": not a content project, for it has no folder Assets");
  }
  if (!io::FolderExists(assetsFolder))
    throw AssetError(assetsFolder + ": no such folder of built-in resources");

  Project project;
  project.resources = ReadResources(folder, assetsFolder);
  project.streamingAssets = ReadFolder(io::JoinPath(folder, "Assets/StreamingAssets"));
  project.serverFiles = ReadFolder(io::JoinPath(folder, "Services"));
  project.summary = ReadOptionalObject(folder, "summary.json", &project.summaryLines);
  project.app = ReadOptionalObject(folder, "app.json");
  project.packs.push_back(ReadMainApp(folder));
  for (const std::string& name : io::ListFolders(io::JoinPath(folder, kGamesRoot))) {
    if (name.starts_with('.')) continue;
    // Comes before the game's pack is added, or the name would be compared with itself. The main
    // app is already among the others.
    CheckGameName(name, project.packs);
    AddFolder(project.packs.emplace_back(Pack{name}), folder, kGamesRoot + name + "/", ToLower(name));
    CheckGameEntry(project.packs.back());
  }
  return project;
}

}  // namespace playpen::pack
