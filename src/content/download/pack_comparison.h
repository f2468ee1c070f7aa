#pragma once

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

/// Compares the installed pack with `newer`, allowing for what unfinished updates have already done to it.
UpdatePlan CompareAssetBundleDifference(const std::string& pack, const PackManifests& newer);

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
