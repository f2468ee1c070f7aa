/*
 * Opens bundles and makes assets from their files. The constructor registers every entry with the
 * bundle's own AssetStore, which reads the bytes through a callback when it needs them.
 * Asynchronous requests from all bundles wait in one queue, which the loading phase serves in
 * order.
 */
#include "engine/asset/asset_bundle.h"

#include <deque>

#include "engine/asset/asset_paths.h"
#include "engine/asset/asset_store.h"
#include "engine/asset/bundle_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/io/digest.h"
#include "engine/io/file.h"

namespace engine {

struct AssetRequestQueue {
  /// A count rather than a time, so that a run can be repeated frame for frame.
  static constexpr int kLoadsPerFrame = 4;

  struct Waiting {
    Ref<AssetRequest> request;
    Ref<AssetBundle> bundle;
    std::string name;
    const Class* type;
  };

  AssetRequestQueue() {
    Runtime::Current().Hook(Phase::Loading, [this] { Serve(); });
  }

  void Serve() {
    for (int served = 0; served < kLoadsPerFrame && !waiting.empty(); ++served) {
      const Waiting next = std::move(waiting.front());
      waiting.pop_front();
      if (!next.request) continue;
      // Marked done before the load, so that a request still ends, without an asset, when its
      // bundle is gone or loading throws.
      next.request->m_done = true;
      if (!next.bundle) continue;
      Guarded("loading " + next.name,
              [&] { next.request->m_asset = next.bundle->LoadAsset(next.name, *next.type); });
    }
  }

  std::deque<Waiting> waiting;
};

AssetBundle::AssetBundle(BundleFile file)
    : m_file(std::make_unique<BundleFile>(std::move(file))), m_store(std::make_unique<AssetStore>()) {
  SetName(m_file->name());
  for (const BundleFile::Entry& entry : m_file->entries()) {
    // The callback points into this bundle and its file, so the store must go first. Members are
    // destroyed in reverse order, which sees to that.
    m_store->Add(entry.path, [this, &entry] { return m_file->Read(entry); });
  }
}

AssetBundle::~AssetBundle() = default;

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  try {
    return New<AssetBundle>(BundleFile::Open(path));
  } catch (const AssetError&) {
    return nullptr;
  } catch (const io::FileError&) {
    return nullptr;
  }
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::uint32_t crc,
                                             const std::string& origin) {
  if (crc != 0 && io::Crc32(bytes) != crc) throw AssetError(origin + ": CRC mismatch");
  return New<AssetBundle>(BundleFile::FromBytes(std::move(bytes), origin));
}

Ref<Object> AssetBundle::LoadAsset(std::string_view name, const Class& type) {
  if (text::Contains(name, "/")) return m_store->Load(name, type);
  // A bare name can fit several files: with "Lion.png" and "Lion.prefab", the search for "Lion"
  // goes on until one yields the type.
  for (const BundleFile::Entry& entry : m_file->entries()) {
    if (!text::EqualsIgnoringCase(AssetName(entry.path), name)) continue;
    if (Ref<Object> asset = m_store->Load(entry.path, type)) return asset;
  }
  return nullptr;
}

Ref<AssetRequest> AssetBundle::LoadAssetAsync(std::string name, const Class& type) {
  Ref<AssetRequest> request = New<AssetRequest>();
  Slot<AssetRequestQueue>().waiting.push_back({request, this, std::move(name), &type});
  return request;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const BundleFile::Entry& entry : m_file->entries()) {
    // Settings files describe another file and are no assets.
    if (HasExtension(entry.path, kSceneExtension) || HasExtension(entry.path, kSettingsExtension)) continue;
    names.push_back(text::ToLower(entry.path));
  }
  return names;
}

void AssetBundle::Unload(bool destroyAssets) {
  // This must come before the bundle is destroyed, as closing the store hands the assets still in
  // use to a shared list that keeps them.
  if (destroyAssets) m_store->DestroyAssets();
  DestroyImmediate(Ref<AssetBundle>(this));
}

void AssetBundle::Dismantle() {
  m_store.reset();
}

}  // namespace engine
