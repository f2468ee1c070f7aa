#pragma once

#include <optional>
#include <unordered_map>

#include "engine/io/ordered_map.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Lookup tables over a manifest, which are never stored.
struct ResourcesManifestData {
  /// The bundles that hold each asset, in the order of the file.
  std::unordered_map<std::string, std::vector<std::string>> AssetTable;
  /// The first bundle that holds each scene path.
  std::unordered_map<std::string, std::string> SceneTable;
};

/// The contents of a pack's "ResourcesManifest.cfg".
struct ResourcesManifestRawData : Record {
  struct AssetBundle {
    static constexpr int kLastLoadOrder = 255;

    std::string AssetBundleName;      ///< Also its path in the pack's folder.
    std::vector<std::string> Assets;  ///< Project paths in lower case.
    std::vector<std::string> Scenes;
    std::int64_t Size = 0;
    int LoadOrder = kLastLoadOrder;  ///< Its preload group.
    bool IsEmbeded = false;          ///< Whether it belongs to the general set.
    std::int64_t CompressSize = 0;
    bool IsCompress = false;
    std::uint32_t Crc = 0;

    std::string ToString() const;
    static void Describe(ClassBuilder<AssetBundle>& type);
  };

  struct Scene {
    std::string SceneLevelName;  ///< The name that it is loaded by.
    std::string ScenePath;
    std::string SceneConfigPath;

    static void Describe(ClassBuilder<Scene>& type);
  };

  std::uint32_t Version = 0;
  engine::OrderedMap<AssetBundle> AssetBundles;
  engine::OrderedMap<Scene> Scenes;

  /// Nothing for a missing or empty file. Text that cannot be read is logged, and so is a manifest with a
  /// bundle name that leads out of the pack's folder.
  static Ref<ResourcesManifestRawData> Load(const std::string& fileName);
  static Ref<ResourcesManifestRawData> LoadContent(std::string_view content);
  bool Save(const std::string& fileName) const;
  ResourcesManifestData Build() const;

  static void Describe(ClassBuilder<ResourcesManifestRawData>& type);
};

/// Which bundle of a pack holds which asset and scene, and what each bundle weighs. Replaced, never edited.
class ResourcesManifest : public Object {
 public:
  using Bundle = ResourcesManifestRawData::AssetBundle;
  using Names = std::vector<std::string>;

  ResourcesManifest() = default;
  explicit ResourcesManifest(const Ref<ResourcesManifestRawData>& rawData);

  const Ref<ResourcesManifestRawData> RawData = New<ResourcesManifestRawData>();
  /// Absent only in a manifest that was made from nothing.
  const std::optional<ResourcesManifestData> Data{};

  static Ref<ResourcesManifest> Load(const std::string& fileName);
  static Ref<ResourcesManifest> LoadContent(std::string_view content);
  bool Save(const std::string& filePath) const { return RawData->Save(filePath); }

  // These are silent about a bundle that is not listed.
  const Bundle* Find(const std::string& bundle) const { return RawData->AssetBundles.Find(bundle); }
  std::int64_t GetAssetBundleCompressSize(const std::string& bundle) const;

  // These log it.
  const Bundle* GetAssetBundleInfo(const std::string& bundle) const;
  std::uint32_t GetAssetBundleCrc(const std::string& bundle) const;
  std::int64_t GetAssetBundleSize(const std::string& bundle) const;

  /// The bundles that hold the asset, whose path must be in lower case.
  Names GetAllAssetBundleName(const std::string& asset) const;

  // A scene that is not listed is logged, and its bundle's name is empty.
  const ResourcesManifestRawData::Scene* FindScene(const std::string& sceneName) const;
  std::string GetAssetBundleNameByScene(const std::string& scenePath) const;
  std::string GetAssetBundleNameBySceneLevelName(const std::string& sceneName) const;

  bool IsPermanent(const std::string&) const { return false; }
  /// The bundles of a preload group; with `isGeneral`, the whole general set and its part of the group again.
  Names GetSameLoadOrderAssetBundles(int loadOrder, bool isGeneral) const;

 private:
  bool CheckRawData(const std::string& bundle) const;
};

}  // namespace playpen
