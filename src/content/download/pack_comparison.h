#pragma once

#include <cstdint>
#include <map>

#include "content/packs/resources_manifest.h"
#include "engine/asset/bundle_manifest.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// One version of a pack, as its two configuration files describe it. A file that is missing is nothing.
struct PackManifests {
  /// Reads them from a folder.
  static PackManifests Load(const std::string& folder);

  Ref<engine::AssetBundleManifest> main;
  Ref<ResourcesManifest> resources;
};

/// What it takes to turn the installed pack into a newer one.
struct UpdatePlan {
  std::vector<std::string> fetch;
  std::vector<std::string> drop;
};

/// An installed file of a bundle that the newer manifests list, with the length that they give it (0 when
/// they give none).
struct InstalledBundle {
  std::string name;
  std::string path;
  std::int64_t size = 0;
};

/// The MD5 of each installed bundle, in upper-case hexadecimal; empty for a file of another length, which is
/// not read.
using BundleDigests = std::map<std::string, std::string>;

/// Whether the installed file of a bundle holds the bytes of the version whose manifest gives it `hash`.
/// Where the manifest gives no digest, a file of the right length counts as whole.
bool IsWholeFile(const BundleDigests& installed, const std::string& bundle, const std::string& hash);

/// The installed files of the bundles that `newer` lists for the pack.
std::vector<InstalledBundle> InstalledBundlesOf(const std::string& pack, const PackManifests& newer);
/// Reads every file whose length is right, so it belongs on a worker thread.
BundleDigests DigestBundles(const std::vector<InstalledBundle>& bundles);

/// Compares the installed pack with `newer`. An installed bundle counts by its bytes, as `installed` gives
/// their digests: one whose bytes are the newer version's is kept, whatever updates were cut short before,
/// and one whose bytes are not, damaged or outdated, is fetched.
UpdatePlan CompareAssetBundleDifference(const std::string& pack, const PackManifests& newer,
                                        const BundleDigests& installed);

/// Whether a pack's manifests list this bundle only because they depend on the main app's.
bool IsBorrowedBundle(const std::string& pack, const std::string& bundle);

// The files through which an unfinished update speaks to the next.

std::string DownloadRecordPath(const std::string& pack);

/// The journal names every bundle that an update may have touched since the pack's manifests were installed.
/// It is written ahead, so that even a killed update leaves no bundle of its version unnoticed.
std::string JournalPath(const std::string& pack);
/// The journal's text with the plan's bundles added.
std::string JournalWith(const std::string& pack, const UpdatePlan& plan);

}  // namespace playpen
