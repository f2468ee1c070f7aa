/*
 * Keeps one decoded texture for each pair of path and writable flag, and destroys it some time
 * after its last holder has let go. GetTexture raises the count of holders and RemoveTexture
 * lowers it, so a successful request must be matched by one release with the same path and flag.
 * The release itself destroys nothing: the routine started in Init does that later, and a texture
 * that is asked for again before then is simply reused.
 */
#include "toolkit/effects/pictures/dynamic_asset_manager.h"

#include <malloc.h>

#include "content/loading/resources_manager.h"
#include "engine/asset/resources.h"
#include "engine/asset/text_asset.h"
#include "engine/core/text.h"
#include "engine/io/paths.h"
#include "foundation/constants.h"

namespace playpen {
namespace {

/// The side of a texture that nothing has been decoded into. One no wider than this is decoded again.
constexpr int kBlankSide = 2;
constexpr double kBytesPerMegabyte = 1048576;

const char* FlagText(bool flag) {
  return flag ? "True" : "False";
}

// The flag is part of the key, so "a.bytes" can have two textures at once, under "a.bytes_True"
// and "a.bytes_False".
std::string CacheKey(const std::string& path, bool writable) {
  return path + "_" + FlagText(writable);
}

// A missing asset throws, which GetTexture turns into a logged failure. Bytes that are no picture
// do not throw: the texture is handed out and its holder counted as usual.
void Decode(DynamicAssetManager::TextureInfo& entry) {
  const auto image = ResourcesManager::Load<engine::TextAsset>(entry.path);
  if (!image) throw engine::Error("There is no text asset at this path");
  if (!entry.texture) entry.texture = New<engine::Texture2D>(kBlankSide, kBlankSide);
  entry.texture->SetName(engine::io::FileName(entry.path));
  entry.texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  if (image == entry.undecodable) return;
  const bool isPicture = entry.texture->LoadImage(image->bytes(), {.name = entry.path}, !entry.writeable);
  entry.undecodable = isPicture ? nullptr : image;
}

// Blocks that malloc maps one by one are counted apart from those in its arenas, so the two
// figures are added.
std::size_t AllocatedBytes() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

struct SharedSprite {
  Ref<engine::Sprite> transparent;
};

}  // namespace

// The field is emptied along with the texture, so that GetTexture finds nothing there and decodes
// again.
void DynamicAssetManager::TextureInfo::Dispose(bool force) {
  if (count == 0 || force) Destroy(std::exchange(texture, nullptr));
}

// The count is read after the wait, so a request that arrives during that frame still saves the
// texture.
Routine DynamicAssetManager::TextureInfo::Dispose() {
  co_await NextFrame();
  Dispose(false);
}

void DynamicAssetManager::Init() {
  StartRoutine(CheckReference());
}

Ref<engine::Texture2D> DynamicAssetManager::GetTexture(const std::string& path, bool textureWritable,
                                                       const std::string& name) {
  const std::string key = CacheKey(path, textureWritable);
  Ref<TextureInfo> entry = mCached.Get(key);
  if (!entry) {
    entry = New<TextureInfo>();
    entry->writeable = textureWritable;
    entry->path = path;
    entry->gameObjectName = name;
  }
  try {
    // True for a new entry, for one that the sweep has emptied and for one that is still blank. A
    // blank texture is decoded in place, so those who hold it already get the picture too. A new
    // entry joins the cache further down, after this has succeeded.
    if (!entry->texture || entry->texture->width() <= kBlankSide) Decode(*entry);
  } catch (const std::exception& error) {
    Log::Error("Load Faild:{}\n{}\nasked for by \"{}\"", path, error.what(), name);
    return nullptr;
  }
  ++entry->count;
  mCached[key] = entry;
  return entry->texture;
}

void DynamicAssetManager::RemoveTexture(const std::string& path, bool textureWritable) {
  if (path.empty()) return;
  const std::string key = CacheKey(path, textureWritable);
  const Ref<TextureInfo> entry = mCached.Get(key);
  if (!entry) return Log::Warning("not find: " + key);
  // Stops at 0, because a surplus release would otherwise leave -1; the next GetTexture would
  // raise that to 0, and the sweep would destroy a texture in use.
  entry->count = std::max(entry->count - 1, 0);
}

void DynamicAssetManager::DisposeDynamicAsset() {
  engine::Resources::UnloadUnusedAssets();
}

Routine DynamicAssetManager::CheckReference() {
  // Not `isActiveAndEnabled`, which is still false inside `Awake`.
  while (enabled() && gameObject()->activeInHierarchy()) {
    if (logDetails) Log::Info(LogStatusInfo());
    co_await G::OneSecond;
    // Entries are only ever appended, so these are the ones that exist now.
    for (std::size_t i = 0, count = mCached.size(); i < count; ++i) {
      // Each entry costs a frame, so 60 entries at 60 frames a second lengthen the round by a
      // second. The entry is looked up afresh by index, since the cache may grow during the waits.
      const Routine disposal = mCached.begin()[i].second->Dispose();
      co_await disposal;
    }
    co_await G::OneSecond;
    if (isAutoCallOrrinReleaseEnabled) DisposeDynamicAsset();
  }
}

std::string DynamicAssetManager::LogStatusInfo() const {
  std::string lines;
  int textures = 0;
  double totalMegabytes = 0;
  for (const auto& [key, entry] : mCached) {
    if (!entry->texture) continue;
    const double megabytes = entry->texture->memorySize() / kBytesPerMegabyte;
    lines += fmt::format(
        "References: {0} <-- <color=green>{4:.1f}MB {1:<60}</color> writable: {2:<10}   GO: "
        "<color=green>{3}</color>\n",
        entry->count, entry->path, FlagText(entry->writeable), entry->gameObjectName, megabytes);
    ++textures;
    totalMegabytes += megabytes;
  }
  // The first figure adds up the listed textures; the second is the heap in use by the whole
  // process.
  const std::string heading =
      fmt::format("Total Textures: {0}  <color=red>Memories: {1:.1f}MB/{2:.1f}MB</color>\n", textures,
                  totalMegabytes, AllocatedBytes() / kBytesPerMegabyte);
  return text::Replace(heading + lines, "\\", "/");
}

// Made at the first call and then shared. It is not in the cache, so it has no count and the sweep
// passes it by.
Ref<engine::Sprite> DynamicAssetManager::transparentSprite() {
  Ref<engine::Sprite>& sprite = Slot<SharedSprite>().transparent;
  if (!sprite) {
    const engine::Picture clear(kBlankSide, kBlankSide, engine::ToColor32(engine::kWhite.WithAlpha(0)));
    sprite = New<engine::Sprite>(New<engine::Texture2D>(clear), std::nullopt, Vector2(0, 0));
    sprite->SetName("transparentSprite");
  }
  return sprite;
}

void DynamicAssetManager::Describe(ClassBuilder<DynamicAssetManager>& type) {
  type.StaticProperty("Instance", &DynamicAssetManager::Instance)
      .StaticProperty("transparentSprite", &DynamicAssetManager::transparentSprite)
      .Field("logDetails", &DynamicAssetManager::logDetails)
      .Field("isAutoCallOrrinReleaseEnabled", &DynamicAssetManager::isAutoCallOrrinReleaseEnabled)
      .Method("GetTexture", &DynamicAssetManager::GetTexture)
      .Method("RemoveTexture", &DynamicAssetManager::RemoveTexture)
      .Method("DisposeDynamicAsset", &DynamicAssetManager::DisposeDynamicAsset)
      .Method("LogStatusInfo", &DynamicAssetManager::LogStatusInfo);
}

}  // namespace playpen
