#pragma once

#include <map>
#include <unordered_map>

#include "engine/asset/imported_asset.h"
#include "engine/asset/importer.h"

namespace engine {

/// A set of files, and the assets made of them so far: the built-in resources, or one open bundle. While it
/// exists, assets in any other store can refer to its files.
class AssetStore {
 public:
  using ByteSource = std::function<std::string()>;

  /// For checking files cheaply: a reference to another asset is verified, and then left empty.
  bool checksOnly = false;

  AssetStore();
  /// Assets that are still referred to live on.
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  /// Adds a file, in place of any that has the same path.
  void Add(const std::string& path, ByteSource read);

  bool Holds(std::string_view path) const;
  /// Throws when the file is missing or cannot be read.
  std::string Read(std::string_view path) const;

  /// The asset, made on first use. Nothing when the file is missing or yields no such type; throws when the
  /// file is unusable. A template also yields its parts and their components.
  Ref<Object> Load(std::string_view reference, const Class& type);

  /// The path of the scene of that name, or of that path; empty when there is none.
  std::string FindScene(std::string_view name) const;

  void DestroyAssets();

  /// The newest store that holds the file or the scene, the built-in resources last; or null.
  static AssetStore* Holding(std::string_view path);
  static AssetStore* HoldingScene(std::string_view name);

  /// Lets go, in every store, of the assets that nothing else refers to.
  static void ReleaseUnusedAssets();

 private:
  struct File {
    std::string path;
    ByteSource read;
  };
  using ImportKey = std::tuple<const File*, std::string, const Importer*>;

  const File* Find(std::string_view path) const;
  Ref<Object> Import(const File& file, const std::string& part, const Importer& importer);

  std::unordered_map<std::string, File> m_files;          ///< By lower-case path.
  std::unordered_map<std::string, std::string> m_scenes;  ///< Paths, by name and by themselves in lower case.
  std::map<ImportKey, ImportedAsset> m_imported;
};

}  // namespace engine
