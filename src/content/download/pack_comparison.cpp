/*
 * Decides which bundles an update must fetch and which it must drop. A caller loads the newer
 * manifests, lists the installed files with InstalledBundlesOf, lets DigestBundles read them, and
 * gives the digests to CompareAssetBundleDifference, which leaves the decision to Comparison. The
 * journal functions carry the names touched by an unfinished update into the next comparison.
 */
#include "content/download/pack_comparison.h"

#include <set>

#include "content/packs/common.h"
#include "content/packs/name_rules.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "foundation/extensions.h"

namespace playpen {
namespace {

namespace io = engine::io;
using engine::AssetBundleManifest;
using Names = std::vector<std::string>;
using NameSet = std::set<std::string>;

constexpr char kJournalSeparator[] = "\n";

// A missing file gives null, which Comparison takes as a first install, or as no built-in version.
Ref<AssetBundleManifest> LoadMainManifestIn(const std::string& folder) {
  const std::string path = io::JoinPath(folder, Common::MAIN_MANIFEST_FILE_NAME);
  return io::FileExists(path) ? Common::LoadMainManifestByPath(path) : nullptr;
}

Names NamesOf(const Ref<AssetBundleManifest>& manifest) {
  return manifest ? manifest->GetAllAssetBundles() : Names();
}

Names NamesOf(const Ref<ResourcesManifest>& manifest) {
  Names names;
  if (!manifest) return names;
  for (const auto& [key, bundle] : manifest->RawData->AssetBundles) names.push_back(bundle.AssetBundleName);
  return names;
}

// A missing journal counts as an empty one. Empty names are erased because an empty name stands
// for the pack's folder itself.
Names ReadJournal(const std::string& pack) {
  Names names = text::Split(io::TryReadFile(JournalPath(pack)).value_or(""), kJournalSeparator);
  std::erase(names, "");
  return names;
}

Names Union(std::initializer_list<Names> lists) {
  Names all;
  for (const Names& list : lists) all.insert(all.end(), list.begin(), list.end());
  return Extensions::DistinctBy(all, std::identity());
}

NameSet SetOf(const Names& names) {
  return {names.begin(), names.end()};
}

// Keeps references to its arguments, so it must not outlive them, and needs both newer manifests.
// The members below are initialised in the order of their declaration, and m_describedBefore reads
// m_installed, so that order must stay.
class Comparison {
 public:
  Comparison(const std::string& pack, const PackManifests& newer, const BundleDigests& installed)
      : m_pack(pack), m_newer(newer), m_digests(installed) {}

  // Say the installed manifests name a and b, the newer ones b and c, and the journal d. Then c is
  // new and is fetched, b is fetched only if outdated, and a and d, which the newer manifests do
  // not know, are dropped.
  UpdatePlan Plan() const {
    UpdatePlan plan;
    Names changed;
    for (const std::string& name : Union({NamesOf(m_installed.main), NamesOf(m_newer.main),
                                          NamesOf(m_newer.resources), ReadJournal(m_pack)})) {
      if (IsNew(name)) {
        plan.fetch.push_back(name);
      } else if (m_listed.contains(name)) {
        if (IsOutdated(name)) changed.push_back(name);
      } else if (!m_described.contains(name) && BundleNameFault(name).empty()) {
        // A name with a fault is not dropped, since it could lead to a file that is no bundle.
        plan.drop.push_back(name);
      }
    }
    plan.fetch = Union({plan.fetch, changed});
    // IsNew does not look at the disk, so a new bundle that an interrupted update already fetched
    // with the right bytes is taken out here.
    std::erase_if(plan.fetch, [this](const std::string& name) { return IsWhole(name); });
    return plan;
  }

 private:
  // If either installed manifest is missing, there is no earlier version to compare with, and each
  // listed bundle counts as new, even one that is built in.
  bool IsNew(const std::string& name) const {
    const bool isFirstInstall = !m_installed.main || !m_installed.resources;
    if (isFirstInstall) return m_listed.contains(name);
    return m_described.contains(name) && !m_describedBefore.contains(name);
  }

  // A bundle without a file in the pack's folder need not be fetched if the built-in version is
  // the same or the main app provides it. Once there is a file, its bytes alone decide.
  bool IsOutdated(const std::string& name) const {
    if (!IsInstalled(name)) return !IsBuiltIn(name) && !IsBorrowedBundle(m_pack, name);
    return !IsWhole(name);
  }

  bool IsWhole(const std::string& name) const {
    return IsInstalled(name) && IsWholeFile(m_digests, name, NewHash(name));
  }

  bool IsInstalled(const std::string& name) const {
    return io::IsConfined(name) && io::FileExists(Common::GetFileFullName(name, m_pack));
  }

  /// Whether the app was shipped with this very version of the bundle.
  bool IsBuiltIn(const std::string& name) const {
    return m_builtIn && m_builtIn->GetAssetBundleHash(name) == NewHash(name) &&
           io::FileExists(Common::GetInitialFileFullName(name, m_pack));
  }

  const std::string& NewHash(const std::string& name) const { return m_newer.main->GetAssetBundleHash(name); }

  const std::string& m_pack;
  const PackManifests& m_newer;
  const BundleDigests& m_digests;
  PackManifests m_installed = PackManifests::Load(Common::GetFileFullName("", m_pack));
  Ref<AssetBundleManifest> m_builtIn = LoadMainManifestIn(Common::GetInitialFileFullName("", m_pack));
  NameSet m_listed = SetOf(NamesOf(m_newer.main));
  NameSet m_described = SetOf(NamesOf(m_newer.resources));
  NameSet m_describedBefore = SetOf(NamesOf(m_installed.resources));
};

}  // namespace

PackManifests PackManifests::Load(const std::string& folder) {
  return {LoadMainManifestIn(folder),
          Common::LoadResourcesManifestByPath(io::JoinPath(folder, Common::RESOURCES_MANIFEST_FILE_NAME))};
}

// No entry means that no file was found, and an empty digest that its length was wrong or it could
// not be read. Neither is whole, even where `hash` is empty.
bool IsWholeFile(const BundleDigests& installed, const std::string& bundle, const std::string& hash) {
  const auto digest = installed.find(bundle);
  if (digest == installed.end() || digest->second.empty()) return false;
  return hash.empty() || text::EqualsIgnoringCase(digest->second, hash);
}

std::vector<InstalledBundle> InstalledBundlesOf(const std::string& pack, const PackManifests& newer) {
  std::vector<InstalledBundle> bundles;
  for (const std::string& name : NamesOf(newer.main)) {
    // Bundles left out here get no digest, so IsWholeFile answers false for them.
    if (!io::IsConfined(name) || IsBorrowedBundle(pack, name)) continue;
    const std::string path = Common::GetFileFullName(name, pack);
    if (!io::FileExists(path)) continue;
    const auto* described = newer.resources ? newer.resources->Find(name) : nullptr;
    bundles.push_back({name, path, described ? described->Size : 0});
  }
  return bundles;
}

BundleDigests DigestBundles(const std::vector<InstalledBundle>& bundles) {
  BundleDigests digests;
  for (const InstalledBundle& bundle : bundles) {
    const std::optional<std::int64_t> size = io::FileSize(bundle.path);
    if (!size) continue;
    // The entry is made before any check, so a file that fails one keeps an empty digest. With a
    // listed size of 1000, a file of 400 bytes is not read and counts as damaged; with a size of 0
    // the length is not compared and the file is read.
    std::string& digest = digests[bundle.name];
    if (bundle.size > 0 && *size != bundle.size) continue;
    try {
      digest = io::Md5OfFile(bundle.path);
    } catch (const std::exception&) {
      // A file that cannot be read is no better than a damaged one.
    }
  }
  return digests;
}

UpdatePlan CompareAssetBundleDifference(const std::string& pack, const PackManifests& newer,
                                        const BundleDigests& installed) {
  // Without this check a missing manifest would look like one that lists nothing, and installed
  // bundles would be planned for dropping.
  if (!newer.main || !newer.resources) return {};
  return Comparison(pack, newer, installed).Plan();
}

bool IsBorrowedBundle(const std::string& pack, const std::string& bundle) {
  return !text::EqualsIgnoringCase(pack, Common::MAINAPP) && Common::IsMainAppBundle(bundle);
}

std::string DownloadRecordPath(const std::string& pack) {
  return Common::GetCacheFileFullName(Common::DOWNLOAD_CACHE_FILE_NAME, pack);
}

// Beside the pack's cache folder, not in it: a size check empties that folder.
std::string JournalPath(const std::string& pack) {
  return io::JoinPath(Common::CACHE_PATH(), text::ToLower(pack) + ".journal");
}

// Earlier names are kept, since the update that wrote them may not have finished. A journal of a
// and b with a plan that fetches b and drops c gives a, b and c.
std::string JournalWith(const std::string& pack, const UpdatePlan& plan) {
  return text::Join(Union({ReadJournal(pack), plan.fetch, plan.drop}), kJournalSeparator);
}

}  // namespace playpen
