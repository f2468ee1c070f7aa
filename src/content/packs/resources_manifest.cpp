#include "content/packs/resources_manifest.h"

#include "content/packs/name_rules.h"
#include "engine/core/text.h"
#include "foundation/simple_json.h"

namespace playpen {
namespace {

using RawManifest = ResourcesManifestRawData;

/// Manifests come from the server, and their bundle names become paths in the pack's folder.
Ref<RawManifest> IfConfined(Ref<RawManifest> manifest) {
  if (!manifest) return nullptr;
  for (const auto& [key, bundle] : manifest->AssetBundles) {
    for (const std::string& name : {key, bundle.AssetBundleName.empty() ? key : bundle.AssetBundleName}) {
      const std::string fault = BundleNameFault(name);
      if (fault.empty()) continue;
      Log::Error("ResourcesManifest refused, the bundle \"{}\" {}", name, fault);
      return nullptr;
    }
  }
  return manifest;
}

Ref<ResourcesManifest> WithTables(const Ref<RawManifest>& rawData) {
  return rawData ? New<ResourcesManifest>(rawData) : nullptr;
}

}  // namespace

std::string RawManifest::AssetBundle::ToString() const {
  return fmt::format("\n{}\nSize:{}\nCrc:{:X}", AssetBundleName, Size, Crc);
}

Ref<RawManifest> RawManifest::Load(const std::string& fileName) {
  return IfConfined(SimpleJsonReader::ReadFromFile<RawManifest>(fileName));
}

Ref<RawManifest> RawManifest::LoadContent(std::string_view content) {
  return IfConfined(SimpleJsonReader::ReadFromString<RawManifest>(text::Trim(content)));
}

bool RawManifest::Save(const std::string& fileName) const {
  return SimpleJsonWriter::WriteToFile(*this, fileName);
}

ResourcesManifestData RawManifest::Build() const {
  ResourcesManifestData tables;
  for (const auto& [key, bundle] : AssetBundles) {
    for (const std::string& asset : bundle.Assets) tables.AssetTable[asset].push_back(bundle.AssetBundleName);
    for (const std::string& scene : bundle.Scenes)
      tables.SceneTable.try_emplace(scene, bundle.AssetBundleName);
  }
  return tables;
}

ResourcesManifest::ResourcesManifest(const Ref<RawManifest>& rawData)
    : RawData(rawData), Data(RawData->Build()) {}

Ref<ResourcesManifest> ResourcesManifest::Load(const std::string& fileName) {
  return WithTables(RawManifest::Load(fileName));
}

Ref<ResourcesManifest> ResourcesManifest::LoadContent(std::string_view content) {
  return WithTables(RawManifest::LoadContent(content));
}

bool ResourcesManifest::CheckRawData(const std::string& bundle) const {
  if (RawData->AssetBundles.empty()) {
    Log::Error("ResourcesManifest RawData is Empty");
    return false;
  }
  if (bundle.empty() || Find(bundle)) return true;
  Log::Error("ResourcesManifest RawData not contains: " + bundle);
  return false;
}

const ResourcesManifest::Bundle* ResourcesManifest::GetAssetBundleInfo(const std::string& bundle) const {
  return CheckRawData(bundle) ? Find(bundle) : nullptr;
}

std::uint32_t ResourcesManifest::GetAssetBundleCrc(const std::string& bundle) const {
  const Bundle* record = GetAssetBundleInfo(bundle);
  return record ? record->Crc : 0;
}

std::int64_t ResourcesManifest::GetAssetBundleSize(const std::string& bundle) const {
  const Bundle* record = GetAssetBundleInfo(bundle);
  return record ? record->Size : 0;
}

std::int64_t ResourcesManifest::GetAssetBundleCompressSize(const std::string& bundle) const {
  const Bundle* record = Find(bundle);
  return record ? record->CompressSize : 0;
}

ResourcesManifest::Names ResourcesManifest::GetAllAssetBundleName(const std::string& asset) const {
  if (!Data) {
    Log::Error("ResourceManifest AssetTable is null, can not load:" + asset);
    return {};
  }
  const auto found = Data->AssetTable.find(asset);
  return found == Data->AssetTable.end() ? Names() : found->second;
}

const RawManifest::Scene* ResourcesManifest::FindScene(const std::string& sceneName) const {
  const RawManifest::Scene* scene = RawData->Scenes.Find(sceneName);
  if (!scene)
    Log::Error(RawData->Scenes.empty() ? "RawData.Scenes.Count == 0"
                                       : "RawData.Scenes.ContainsKey false:" + sceneName);
  return scene;
}

std::string ResourcesManifest::GetAssetBundleNameByScene(const std::string& scenePath) const {
  if (Data && Data->SceneTable.contains(scenePath)) return Data->SceneTable.at(scenePath);
  Log::Error(Data ? "Data.SceneTable.ContainsKey false:" + scenePath : "Data.SceneTable == null");
  return "";
}

std::string ResourcesManifest::GetAssetBundleNameBySceneLevelName(const std::string& sceneName) const {
  const RawManifest::Scene* scene = FindScene(sceneName);
  return scene ? GetAssetBundleNameByScene(scene->ScenePath) : "";
}

ResourcesManifest::Names ResourcesManifest::GetSameLoadOrderAssetBundles(int loadOrder,
                                                                         bool isGeneral) const {
  Names names;
  if (!CheckRawData("")) return names;
  for (const auto& [key, bundle] : RawData->AssetBundles) {
    if (isGeneral && bundle.IsEmbeded) names.push_back(bundle.AssetBundleName);
    if (bundle.LoadOrder == loadOrder && bundle.IsEmbeded == isGeneral)
      names.push_back(bundle.AssetBundleName);
  }
  return names;
}

void RawManifest::AssetBundle::Describe(ClassBuilder<AssetBundle>& type) {
  type.Field("AssetBundleName", &AssetBundle::AssetBundleName)
      .Field("Assets", &AssetBundle::Assets)
      .Field("Scenes", &AssetBundle::Scenes)
      .Field("Size", &AssetBundle::Size)
      .Field("LoadOrder", &AssetBundle::LoadOrder)
      .Field("IsEmbeded", &AssetBundle::IsEmbeded)
      .Field("CompressSize", &AssetBundle::CompressSize)
      .Field("IsCompress", &AssetBundle::IsCompress)
      .Field("Crc", &AssetBundle::Crc);
}

void RawManifest::Scene::Describe(ClassBuilder<Scene>& type) {
  type.Field("SceneLevelName", &Scene::SceneLevelName)
      .Field("ScenePath", &Scene::ScenePath)
      .Field("SceneConfigPath", &Scene::SceneConfigPath);
}

void RawManifest::Describe(ClassBuilder<RawManifest>& type) {
  type.Field("Version", &RawManifest::Version)
      .Field("AssetBundles", &RawManifest::AssetBundles)
      .Field("Scenes", &RawManifest::Scenes);
}

}  // namespace playpen
