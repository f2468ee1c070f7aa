#pragma once

#include "engine/io/ordered_map.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// The contents of a pack's "DownloadCache.cfg".
struct DownloadCacheData : Record {
  struct AssetBundle {
    std::string AssetBundleName;
    std::string Hash;  ///< From the bundle manifest that it was fetched for.

    static void Describe(ClassBuilder<AssetBundle>& type);
  };

  engine::OrderedMap<AssetBundle> AssetBundles;

  static void Describe(ClassBuilder<DownloadCacheData>& type);
};

/// The bundles that an unfinished update has fetched, so that the next one need not fetch them again.
struct DownloadCache {
  Ref<DownloadCacheData> Data = New<DownloadCacheData>();

  /// A missing or unreadable file changes nothing.
  void Load(const std::string& fileName);
  bool Save(const std::string& fileName) const;

  bool HasData() const { return !Data->AssetBundles.empty(); }
  bool IsExist(const std::string& assetBundle) const { return Data->AssetBundles.Find(assetBundle); }
  /// Empty for a bundle without a record.
  std::string GetHash(const std::string& assetBundle) const;
};

}  // namespace playpen
