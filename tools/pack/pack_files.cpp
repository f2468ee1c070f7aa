/*
 * Turns a pack's bundles into bytes, once as they are installed and once as they are downloaded,
 * and describes them in two manifests. BuildPackFiles encodes each bundle, AddBundle stores both
 * forms and starts its record, and ListContents adds the paths inside it. The record then moves
 * into the resources manifest, while digest and dependencies go to the other. Both manifests are
 * encoded after the loop, when their entries are complete.
 */
#include "pack/pack_files.h"

#include <fmt/format.h>

#include "content/packs/pack_names.h"
#include "content/packs/resources_manifest.h"
#include "engine/asset/asset_error.h"
#include "engine/asset/asset_paths.h"
#include "engine/asset/bundle_manifest.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/json_record.h"
#include "engine/io/lzma.h"
#include "engine/io/paths.h"

namespace playpen::pack {
namespace {

namespace io = engine::io;
using RawData = ResourcesManifestRawData;

void AddScene(RawData& manifest, const std::string& path) {
  std::string name = engine::AssetName(path);
  // Scenes are keyed by name alone, so two in one pack clash even when they lie in different
  // bundles.
  if (auto other = manifest.Scenes.find(name); other != manifest.Scenes.end()) {
    throw engine::AssetError(fmt::format("{}: has the same name as {}", path, other->second.ScenePath));
  }
  manifest.Scenes[name] = {.SceneLevelName = name, .ScenePath = path};
}

void ListContents(const FileSet& files, RawData::AssetBundle& record, RawData& manifest) {
  // Asset paths are listed in lower case, scene paths as spelled. A settings file is in neither
  // list, though its bytes are in the bundle.
  for (const auto& [path, bytes] : files) {
    if (engine::HasExtension(path, engine::kSceneExtension)) {
      record.Scenes.push_back(path);
      AddScene(manifest, path);
    } else if (!engine::HasExtension(path, engine::kSettingsExtension)) {
      record.Assets.push_back(engine::text::ToLower(path));
    }
  }
}

/// Adds a bundle to the pack's files in both its forms, and answers its record.
RawData::AssetBundle AddBundle(PackFiles& files, const std::string& name, const std::string& bytes) {
  RawData::AssetBundle record;
  record.AssetBundleName = name;
  // Size and checksum are those of the uncompressed bytes, whichever form is served.
  record.Size = std::ssize(bytes);
  record.Crc = io::Crc32(bytes);
  record.IsEmbeded = files.pack->builtIn;
  record.IsCompress = files.pack->compress;

  files.installed[name] = bytes;
  if (record.IsCompress) {
    record.CompressSize = std::ssize(files.served[name + kCompressedEnding] = io::LzmaCompress(bytes));
  } else {
    files.served[name] = bytes;
  }
  return record;
}

}  // namespace

// The result points at `pack`, which must outlive it.
PackFiles BuildPackFiles(const Pack& pack, const Dependencies& dependencies) {
  PackFiles files{&pack};
  const auto manifest = New<RawData>();
  manifest->Version = pack.version;
  std::vector<engine::AssetBundleManifest::Entry> entries;

  for (const auto& [name, contents] : pack.bundles) {
    std::string bytes = engine::EncodeBundle(name, contents);
    RawData::AssetBundle record = AddBundle(files, name, bytes);
    ListContents(contents, record, *manifest);
    manifest->AssetBundles[name] = std::move(record);
    // A bundle that needs no other still has an entry, an empty set, so at() finds it.
    const auto& needed = dependencies.at(name);
    entries.push_back({name, io::Md5(bytes), {needed.begin(), needed.end()}});
  }

  const FileSet manifests = {
      {Common::MAIN_MANIFEST_FILE_NAME, engine::AssetBundleManifest::EncodeAsBundle(entries)},
      {Common::RESOURCES_MANIFEST_FILE_NAME, engine::ToJson(*manifest).DumpIndented()}};
  files.installed.insert(manifests.begin(), manifests.end());
  files.served.insert(manifests.begin(), manifests.end());
  return files;
}

}  // namespace playpen::pack
