#pragma once

#include "engine/io/ordered_map.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// The contents of a pack's optional "ResourcesPackage.cfg".
struct ResourcesPackagesData : Record {
  struct Package {
    std::string Name;
    std::vector<std::string> AssetList;

    static void Describe(ClassBuilder<Package>& type);
  };

  engine::OrderedMap<Package> Packages;

  static void Describe(ClassBuilder<ResourcesPackagesData>& type);
};

/// Named groups of a pack's assets.
struct ResourcesPackages {
  Ref<ResourcesPackagesData> Data = New<ResourcesPackagesData>();

  /// False, with `Data` unchanged, when the file is missing or cannot be read.
  bool Load(const std::string& fileName);
  bool Save(const std::string& fileName) const;
  const ResourcesPackagesData::Package* Find(const std::string& name) const {
    return Data->Packages.Find(name);
  }
};

}  // namespace playpen
