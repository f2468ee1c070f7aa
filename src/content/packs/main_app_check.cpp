#include "content/packs/main_app_check.h"

#include <algorithm>
#include <unordered_map>

#include "content/download/pack_comparison.h"
#include "content/packs/common.h"
#include "content/packs/main_app_trial.h"
#include "engine/core/job.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace playpen::MainAppCheck {
namespace {

namespace io = engine::io;

/// Read within a frame, so that a small main app's launch takes the same number of frames however fast the
/// disk is: about a millisecond for the sample's.
constexpr std::int64_t kLargestInOneFrame = 16 * 1024 * 1024;

/// One bundle, as the installed manifests describe it, and its built-in copy.
struct Expected {
  std::string name;
  std::string path;
  std::int64_t size = 0;  ///< 0 when ResourcesManifest.cfg gives none.
  std::string hash;       ///< Empty when AssetBundle gives none.
  std::string builtInPath;
  bool isBuiltInSame = false;  ///< The built-in main app lists the bundle with the same hash.
  std::string hotFixedMd5;     ///< What a hot fix laid there, if one did.
};

/// What the files turned out to be.
struct Found {
  bool exists = false;
  std::int64_t size = 0;
  std::string md5;  ///< Empty unless the size is right.
  bool isWhole = false;
  bool isBuiltInWhole = false;  ///< Asked only of a bundle that is not whole.
};

std::string InstalledFolder() {
  return Common::GetFileFullName("", Common::MAINAPP);
}

/// Whether the file has the length and the digest that `bundle` gives; its digest goes to `md5` if it is
/// read.
bool Matches(const Expected& bundle, const std::string& path, std::string* md5 = nullptr) {
  const std::optional<std::int64_t> size = io::FileSize(path);
  if (!size || (bundle.size > 0 && *size != bundle.size)) return false;
  try {
    const std::string digest = io::Md5OfFile(path);
    if (md5) *md5 = digest;
    return bundle.hash.empty() || text::EqualsIgnoringCase(digest, bundle.hash);
  } catch (const std::exception&) {
    return false;  // A file that cannot be read is no better than a damaged one.
  }
}

/// Off the main thread.
Found Examine(const Expected& bundle) {
  Found found;
  const std::optional<std::int64_t> size = io::FileSize(bundle.path);
  found.exists = size.has_value();
  found.size = size.value_or(0);
  found.isWhole = found.exists && Matches(bundle, bundle.path, &found.md5);
  if (!found.isWhole && found.exists && !bundle.hotFixedMd5.empty()) {
    try {
      found.isWhole = text::EqualsIgnoringCase(io::Md5OfFile(bundle.path), bundle.hotFixedMd5);
    } catch (const std::exception&) {
      // Damaged all the same.
    }
  }
  found.isBuiltInWhole = !found.isWhole && bundle.isBuiltInSame && Matches(bundle, bundle.builtInPath);
  return found;
}

std::string VersionIn(const std::string& folder) {
  const auto manifest =
      Common::LoadResourcesManifestByPath(io::JoinPath(folder, Common::RESOURCES_MANIFEST_FILE_NAME));
  return manifest ? std::to_string(manifest->RawData->Version) : std::string("unknown");
}

/// Whether the installed configuration files are those of the built-in main app.
bool IsTheBuiltInOne() {
  for (const char* file : Common::MAIN_CONFIG_NAME_ARRAY) {
    const auto installed = io::TryReadFile(Common::GetFileFullName(file, Common::MAINAPP));
    if (!installed || installed != io::TryReadFile(Common::GetInitialFileFullName(file, Common::MAINAPP)))
      return false;
  }
  return true;
}

constexpr char kRecordSeparator[] = "\n";
constexpr char kFieldSeparator[] = "\t";

/// The bundles of the main app that hot fixes laid, by name, and their digests.
std::unordered_map<std::string, std::string> ReadHotFixed(const std::string& record) {
  std::unordered_map<std::string, std::string> digests;
  for (const std::string& line : text::Split(io::TryReadFile(record).value_or(""), kRecordSeparator)) {
    const std::vector<std::string> fields = text::Split(line, kFieldSeparator);
    if (fields.size() == 2) digests[fields[0]] = fields[1];
  }
  return digests;
}

std::string WhyOf(const Expected& bundle, const Found& found) {
  if (!found.exists) return "is missing";
  if (bundle.size > 0 && found.size != bundle.size)
    return fmt::format("has {} bytes, where its manifest gives {}", found.size, bundle.size);
  if (found.md5.empty()) return "cannot be read";
  return fmt::format("has the MD5 {}, where its manifest gives {}", found.md5, bundle.hash);
}

std::string Listed(const std::vector<Fault>& faults) {
  std::vector<std::string> items;
  for (const Fault& fault : faults) items.push_back(fault.file + " " + fault.why);
  return text::Join(items, "; ");
}

}  // namespace

Routine FindFaults(std::vector<Fault>& faults) {
  faults.clear();
  const std::string installed = InstalledFolder();
  const PackManifests manifests = PackManifests::Load(installed);
  if (!manifests.resources) co_return;  // The launch has installed the built-in one, or has failed.
  if (!manifests.main) {
    faults.push_back({Common::MAIN_MANIFEST_FILE_NAME, "is missing or cannot be read"});
    co_return;
  }
  const PackManifests builtIn = PackManifests::Load(Common::GetInitialFileFullName("", Common::MAINAPP));
  const auto hotFixed = ReadHotFixed(HotFixRecordPath());

  std::vector<Expected> bundles;
  for (const std::string& name : manifests.main->GetAllAssetBundles()) {
    if (!Common::IsMainAppBundle(name) || !io::IsConfined(name)) continue;
    Expected bundle{name, Common::GetFileFullName(name, Common::MAINAPP)};
    if (const auto* described = manifests.resources->Find(name)) bundle.size = described->Size;
    bundle.hash = manifests.main->GetAssetBundleHash(name);
    bundle.builtInPath = Common::GetInitialFileFullName(name, Common::MAINAPP);
    bundle.isBuiltInSame = builtIn.main && !bundle.hash.empty() &&
                           text::EqualsIgnoringCase(builtIn.main->GetAssetBundleHash(name), bundle.hash);
    if (const auto fixed = hotFixed.find(name); fixed != hotFixed.end()) bundle.hotFixedMd5 = fixed->second;
    bundles.push_back(std::move(bundle));
  }

  const auto found = std::make_shared<std::vector<Found>>();
  const auto examine = [found, bundles] {
    for (const Expected& bundle : bundles) found->push_back(Examine(bundle));
  };
  std::int64_t total = 0;
  for (const Expected& bundle : bundles) total += bundle.size;
  if (total <= kLargestInOneFrame) {
    examine();
  } else {
    const auto job = New<engine::Job>(examine);
    co_await job;
    if (!job->error().empty()) faults.push_back({Common::MAINAPP, "cannot be read: " + job->error()});
  }
  if (found->size() != bundles.size()) co_return;
  for (size_t i = 0; i < bundles.size(); ++i) {
    const Expected& bundle = bundles[i];
    const Found& file = (*found)[i];
    // A missing bundle that the built-in main app holds is copied from there when it is first opened.
    if (file.isWhole || (!file.exists && file.isBuiltInWhole)) continue;
    faults.push_back({bundle.name, WhyOf(bundle, file), file.isBuiltInWhole});
  }
}

Routine Mend(bool& replaceWithBuiltIn) {
  replaceWithBuiltIn = false;
  std::vector<Fault> faults;
  const Routine found = FindFaults(faults);
  co_await found;
  if (faults.empty()) co_return;

  const std::string version = VersionIn(InstalledFolder());
  if (std::ranges::all_of(faults, &Fault::hasBuiltInCopy)) {
    bool failed = false;
    for (const Fault& fault : faults) {
      io::CreateFolders(io::ParentFolder(Common::GetFileFullName(fault.file, Common::MAINAPP)));
      const Routine copy =
          Common::StartCopyInitialFile(fault.file, Common::MAINAPP, [&failed] { failed = true; });
      co_await copy;
    }
    if (!failed) {
      Log::Warning("The installed main app, version {}, is damaged: {}. The built-in copy of {} is restored",
                   version, Listed(faults), faults.size() == 1 ? "that bundle" : "those bundles");
      co_return;
    }
  }
  // Installing it again would give the same files.
  if (IsTheBuiltInOne()) {
    Log::Warning("The main app, version {}, is damaged, and so is its built-in copy: {}", version,
                 Listed(faults));
    co_return;
  }
  const bool isRefused = MainAppTrial::SetAsideTheDamaged();
  Log::Warning(
      "The installed main app, version {}, is damaged: {}. The built-in one, version {}, is installed in its "
      "place, and fetches the newest{}",
      version, Listed(faults), VersionIn(Common::GetInitialFileFullName("", Common::MAINAPP)),
      isRefused ? "; this one is not installed again, for the update of this run brought it so" : "");
  RemoveInstalled();
  replaceWithBuiltIn = true;
}

void RemoveInstalled() {
  io::RemoveFolder(Common::GetPackFileFullName(Common::PATH(), "", Common::MAINAPP));
  io::RemoveFolder(Common::GetCacheFileFullName("", Common::MAINAPP));
  io::RemoveFile(JournalPath(Common::MAINAPP));
  io::RemoveFile(HotFixRecordPath());
}

void NoteHotFixed(const std::string& unpacked, const std::string& record) {
  const std::string pack = std::string(Common::MAINAPP) + "/";
  std::unordered_map<std::string, std::string> digests = ReadHotFixed(record);
  bool isAny = false;
  for (const std::string& file : io::ListFilesBelow(unpacked)) {
    if (!file.starts_with(pack)) continue;
    digests[file.substr(pack.size())] = io::Md5OfFile(io::JoinPath(unpacked, file));
    isAny = true;
  }
  if (!isAny) return;
  std::vector<std::string> lines;
  for (const auto& [name, digest] : digests) lines.push_back(name + kFieldSeparator + digest);
  std::ranges::sort(lines);
  io::WriteFile(record, text::Join(lines, kRecordSeparator));
}

// Beside the pack's cache folder, as the journal of its update is: a size check empties that folder.
std::string HotFixRecordPath() {
  return io::JoinPath(Common::CACHE_PATH(), std::string(Common::MAINAPP) + ".hotfixed");
}

}  // namespace playpen::MainAppCheck
