#pragma once

#include "engine/core/class.h"

namespace engine {

/// The bundles of one pack, with their hashes and dependencies. It is the one asset of a bundle of its own.
class AssetBundleManifest : public Object {
 public:
  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  struct Entry {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;

    static void Describe(ClassBuilder<Entry>& type);
  };

  /// The bytes of the bundle that holds a manifest of these entries.
  static std::string EncodeAsBundle(const std::vector<Entry>& entries);

  std::vector<std::string> GetAllAssetBundles() const;
  /// Direct and indirect ones; none for a bundle that is not listed.
  const std::vector<std::string>& GetAllDependencies(std::string_view bundle) const;
  /// 32 hexadecimal digits; empty for a bundle that is not listed.
  const std::string& GetAssetBundleHash(std::string_view bundle) const;

  static void Describe(ClassBuilder<AssetBundleManifest>& type);

 private:
  const Entry& Find(std::string_view bundle) const;

  std::vector<Entry> m_entries;
};

}  // namespace engine
