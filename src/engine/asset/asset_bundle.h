#pragma once

#include <memory>

#include "engine/core/class.h"

namespace engine {

class AssetStore;
class BundleFile;

/// An asset that is on its way. Requests are served in order, a few in each frame.
class AssetRequest : public Operation {
 public:
  bool isDone() const override { return m_done; }
  /// Once done; nothing when it could not be loaded.
  const Ref<Object>& asset() const { return m_asset; }

 private:
  friend struct AssetRequestQueue;

  bool m_done = false;
  Ref<Object> m_asset;
};

/// An open bundle; see docs/content/bundles.md. It closes when it is unloaded or its last reference goes.
class AssetBundle : public Object {
 public:
  explicit AssetBundle(BundleFile file);
  ~AssetBundle() override;

  /// Nothing when the file is missing, is no bundle, or has a damaged index.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  /// Throws an AssetError, which names `origin`, when the bytes are no bundle or when `crc` is neither 0 nor
  /// their CRC-32.
  static Ref<AssetBundle> LoadFromMemory(std::string bytes, std::uint32_t crc = 0,
                                         const std::string& origin = "memory");

  /// `name` is a project path, or a file name without its extension. Nothing when the bundle has no such
  /// asset of that type; throws an AssetError when the file is damaged or unusable.
  Ref<Object> LoadAsset(std::string_view name, const Class& type);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, ClassOf<T>()).template As<T>();
  }

  /// The same in a later frame; an unusable file is logged.
  Ref<AssetRequest> LoadAssetAsync(std::string name, const Class& type);

  /// The lower-case paths of its assets, scenes aside.
  std::vector<std::string> GetAllAssetNames() const;

  /// Destroys the bundle at once. Its assets either go with it, or live on while they are referenced.
  void Unload(bool destroyAssets);

 protected:
  void Dismantle() override;

 private:
  std::unique_ptr<BundleFile> m_file;
  std::unique_ptr<AssetStore> m_store;
};

}  // namespace engine
