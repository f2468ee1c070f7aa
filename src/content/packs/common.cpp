/*
 * Works out where a pack's files lie, copies built-in files into place and opens a pack's
 * manifests. The functions for installed, built-in and cached files differ only in the root they
 * pass to GetPackFileFullName, which checks the names and puts the pack's in lower case. The rule
 * for download URLs and the latest initial copy of each pack are shared state, handed out by
 * reference.
 */
#include "content/packs/common.h"

#include <map>

#include "engine/core/job.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "foundation/file_helper.h"
#include "foundation/settings.h"

namespace playpen::Common {
namespace {

namespace io = engine::io;
using engine::AssetBundleManifest;

/// A file of up to this size is copied within a frame, so that a small pack's launch takes the same number of
/// frames however fast the disk is.
constexpr std::int64_t kLargestCopyInOneFrame = 4 * 1024 * 1024;

struct UrlRule {
  Delegate<PackSource(std::string, std::string)> rule;
};

struct InitialCopies {
  std::map<std::string, Routine> byPack;
};

// A file of 4,194,304 bytes is copied at once, one of a byte more by a job. A size that cannot be
// read counts as 0 and so takes the first way. Failures of the job are thrown here, so the caller
// needs one handler for both.
Routine CopyWithoutStalling(std::string from, std::string to) {
  if (io::FileSize(from).value_or(0) <= kLargestCopyInOneFrame) co_return io::CopyFile(from, to);
  const auto copying = New<engine::Job>([from, to](const engine::StopSignal& stop) {
    io::AtomicFile copy(to);
    io::File::OpenToRead(from).ReadBlocks([&](std::string_view block) {
      stop.ThrowIfRaised();
      copy.Append(block);
    });
    // The destination changes only here, so a copy that is stopped or fails halfway leaves the old
    // file whole.
    copy.Commit();
  });
  co_await copying;
  if (!copying->error().empty()) throw io::FileError(copying->error());
}

}  // namespace

std::string PATH() {
  return io::JoinPath(Platform::PERSISTENT_DATA_PATH(), ROOT_FOLDER_NAME);
}

std::string INITIAL_PATH() {
  return io::JoinPath(Platform::STREAMING_ASSETS_PATH(), ROOT_FOLDER_NAME);
}

std::string CACHE_PATH() {
  return io::JoinPath(PATH(), CACHE_FOLDER_NAME);
}

Delegate<PackSource(std::string, std::string)>& GetAssetBundleDownloadURLBySubGameFunc() {
  return Slot<UrlRule>().rule;
}

// "." would stand for the root itself, and "a/b" for a folder one level deeper.
bool IsPackName(std::string_view name) {
  return io::IsConfined(name) && name != "." && name.find_first_of("/\\") == std::string_view::npos;
}

// The slash keeps similar names apart: "mainapp/art" passes, "mainapp2/art" does not.
bool IsMainAppBundle(std::string_view bundle) {
  return bundle.starts_with(std::string(MAINAPP) + '/');
}

void RequirePackName(const std::string& name) {
  if (!IsPackName(name)) throw std::invalid_argument("Not the name of a pack: \"" + name + "\"");
}

std::string GetPackFileFullName(const std::string& root, const std::string& file,
                                const std::string& gameName) {
  RequirePackName(gameName);
  // The name is checked before this, since ConfinedPath keeps the file within the folder but
  // cannot tell whether the folder itself lies elsewhere.
  const std::string folder = io::JoinPath(root, text::ToLower(gameName));
  return file.empty() ? folder + "/" : io::ConfinedPath(folder, file);
}

std::string GetFileFullName(const std::string& file, const std::string& gameName) {
  return GetPackFileFullName(Settings()->IsNeedHotFix ? PATH() : INITIAL_PATH(), file, gameName);
}

std::string GetInitialFileFullName(const std::string& file, const std::string& gameName) {
  return GetPackFileFullName(INITIAL_PATH(), file, gameName);
}

std::string GetCacheFileFullName(const std::string& file, const std::string& gameName) {
  return GetPackFileFullName(CACHE_PATH(), file, gameName);
}

// A pack without a copy so far gets an empty entry. References into the map stay valid while other
// packs are added.
Routine& LatestInitialCopy(const std::string& gameName) {
  return Slot<InitialCopies>().byPack[text::ToLower(gameName)];
}

// "Art" gives "art_CopyAllInitialFiles_IsFinished". Preferences outlast the run, so another text
// here would lose what earlier runs recorded.
std::string CopyFinishedKey(const std::string& gameName) {
  return text::ToLower(gameName) + "_CopyAllInitialFiles_IsFinished";
}

Routine StartCopyFile(std::string source, std::string dest) {
  return FileHelper::CopyStreamingAssetsToFile(std::move(source), std::move(dest));
}

Routine StartCopyInitialFile(std::string localName, std::string gameName, Action onFailure) {
  try {
    const Routine copy = CopyWithoutStalling(GetInitialFileFullName(localName, gameName),
                                             GetFileFullName(localName, gameName));
    co_await copy;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    onFailure();
  }
  // Reached after a failure too, so a loop over many files gives up the frame after each. It
  // stands outside the handler because C++ allows no co_await in one.
  co_await NextFrame();
}

Ref<AssetBundleManifest> LoadMainManifest(const std::string& gameName) {
  return LoadMainManifestByPath(GetFileFullName(MAIN_MANIFEST_FILE_NAME, gameName));
}

Ref<AssetBundleManifest> LoadMainManifestByPath(std::string fullName) {
  fullName = text::Replace(fullName, "\\", "/");
  if (!io::FileExists(fullName)) {
    Log::Error("No file exist: " + fullName);
    return nullptr;
  }
  const auto bundle = engine::AssetBundle::LoadFromFile(fullName);
  return bundle ? TakeMainManifest(bundle) : nullptr;
}

// The bundle must not be null, and is unloaded even when no manifest could be loaded.
// Unload(false) keeps what was loaded from it, so the manifest can still be returned.
Ref<AssetBundleManifest> TakeMainManifest(const Ref<engine::AssetBundle>& bundle) {
  Ref<AssetBundleManifest> manifest;
  try {
    manifest = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
  } catch (const engine::Error& error) {
    Log::Error(error.what());
  }
  bundle->Unload(false);
  return manifest;
}

Ref<ResourcesManifest> LoadResourcesManifest(const std::string& gameName) {
  return LoadResourcesManifestByPath(GetFileFullName(RESOURCES_MANIFEST_FILE_NAME, gameName));
}

Ref<ResourcesManifest> LoadResourcesManifestByPath(const std::string& fullName) {
  return ResourcesManifest::Load(fullName);
}

ResourcesPackages LoadResourcesPackages(const std::string& gameName) {
  return LoadResourcesPackagesByPath(GetFileFullName(RESOURCES_PACKAGE_FILE_NAME, gameName));
}

ResourcesPackages LoadResourcesPackagesByPath(const std::string& fullName) {
  ResourcesPackages packages;
  packages.Load(fullName);
  return packages;
}

// Both "base" and "base/" give "base/AssetBundle/".
std::string CalcAssetBundleDownloadURL(const std::string& url) {
  return fmt::format("{}{}{}/", url, url.ends_with('/') ? "" : "/", ROOT_FOLDER_NAME);
}

// Climbs to the object without a parent and adds the names on the way back.
std::string CalcTransformHierarchyPath(const Ref<Transform>& transform) {
  const Ref<Transform> parent = transform->parent();
  return parent ? CalcTransformHierarchyPath(parent) + "/" + transform->name() : transform->name();
}

}  // namespace playpen::Common
