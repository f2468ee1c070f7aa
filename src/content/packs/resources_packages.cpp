#include "content/packs/resources_packages.h"

#include "foundation/simple_json.h"

namespace playpen {

bool ResourcesPackages::Load(const std::string& fileName) {
  const auto read = SimpleJsonReader::ReadFromFile<ResourcesPackagesData>(fileName);
  if (read) Data = read;
  return static_cast<bool>(read);
}

bool ResourcesPackages::Save(const std::string& fileName) const {
  return SimpleJsonWriter::WriteToFile(*Data, fileName);
}

void ResourcesPackagesData::Package::Describe(ClassBuilder<Package>& type) {
  type.Field("Name", &Package::Name).Field("AssetList", &Package::AssetList);
}

void ResourcesPackagesData::Describe(ClassBuilder<ResourcesPackagesData>& type) {
  type.Field("Packages", &ResourcesPackagesData::Packages);
}

}  // namespace playpen
