/*
 * Keeps the record of fetched bundles in a JSON file and answers which hash a bundle was fetched
 * with.
 */
#include "content/download/download_cache.h"

#include "foundation/simple_json.h"

namespace playpen {

void DownloadCache::Load(const std::string& fileName) {
  // A null result is dropped here, because the other methods dereference `Data` without a check.
  if (const auto stored = SimpleJsonReader::ReadFromFile<DownloadCacheData>(fileName)) Data = stored;
}

bool DownloadCache::Save(const std::string& fileName) const {
  return SimpleJsonWriter::WriteToFile(*Data, fileName);
}

std::string DownloadCache::GetHash(const std::string& assetBundle) const {
  const auto* record = Data->AssetBundles.Find(assetBundle);
  // A record with an empty hash gives the same answer as no record; `IsExist` tells them apart.
  return record ? record->Hash : "";
}

void DownloadCacheData::AssetBundle::Describe(ClassBuilder<AssetBundle>& type) {
  type.Field("AssetBundleName", &AssetBundle::AssetBundleName, kSaved)
      .Field("Hash", &AssetBundle::Hash, kSaved);
}

void DownloadCacheData::Describe(ClassBuilder<DownloadCacheData>& type) {
  type.Field("AssetBundles", &DownloadCacheData::AssetBundles, kSaved);
}

}  // namespace playpen
