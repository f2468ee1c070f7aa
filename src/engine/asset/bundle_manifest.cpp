/*
 * Writes the list of a pack's bundles and answers questions about it. EncodeAsBundle puts the
 * entries under the key "bundles", the same key that Describe gives to m_entries, so the JSON
 * importer for manifests fills the member from what was written here. The queries by bundle name
 * share one linear search that compares names exactly, case included.
 */
#include "engine/asset/bundle_manifest.h"

#include "engine/asset/asset_paths.h"
#include "engine/asset/bundle_file.h"
#include "engine/io/json_record.h"

namespace engine {

std::string AssetBundleManifest::EncodeAsBundle(const std::vector<Entry>& entries) {
  const std::string name(kAssetName);
  const Json manifest = Json::Object().Set("bundles", ToJson(entries));
  return EncodeBundle(name, {{name + std::string(kManifestExtension), manifest.Dump()}});
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const Entry& entry : m_entries) names.push_back(entry.name);
  return names;
}

const std::vector<std::string>& AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  return Find(bundle).dependencies;
}

const std::string& AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
  return Find(bundle).hash;
}

const AssetBundleManifest::Entry& AssetBundleManifest::Find(std::string_view bundle) const {
  // Static, so that the getters can return references into it after the call has ended. An unknown
  // bundle thus has an empty hash and no dependencies.
  static const Entry unlisted;
  for (const Entry& entry : m_entries) {
    if (entry.name == bundle) return entry;
  }
  return unlisted;
}

void AssetBundleManifest::Entry::Describe(ClassBuilder<Entry>& type) {
  type.Field("name", &Entry::name).Field("hash", &Entry::hash).Field("dependencies", &Entry::dependencies);
}

void AssetBundleManifest::Describe(ClassBuilder<AssetBundleManifest>& type) {
  type.Field("bundles", &AssetBundleManifest::m_entries, kSaved);
}

}  // namespace engine
