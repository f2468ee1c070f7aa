/*
 * Fetches a texture by path from the shared cache and puts it on the object's target. LoadTexture
 * is the centre: it chooses between the asset data and targetPath, lets LoadImage fetch when
 * NeedsReload or the caller asks for it, and then shows whatever texture it has. With autoLoad on,
 * Update repeats this in every frame, so a changed path or a failed load is picked up without a
 * further call. Each successful fetch takes a count in the cache, which GiveBack returns.
 */
#include "toolkit/effects/pictures/dynamic_asset.h"

#include "engine/animation/canvas_skeleton.h"
#include "foundation/extensions.h"
#include "toolkit/effects/pictures/dynamic_asset_manager.h"

namespace playpen {
namespace {

/// A narrower texture may be a stand-in, so the cache is asked for it again.
constexpr int kNarrowestRealPicture = 33;

}  // namespace

void SetTextureScript::SetTexture(const Ref<engine::Texture>& texture, int index) {
  // An index without a material is passed over, as it always is in the base class, whose
  // GetMaterial returns null.
  if (const Ref<engine::Material> material = GetMaterial(index)) material->SetMainTexture(texture);
}

void DynamicAsset::LoadAtStart() {
  if (autoLoad && !isForPreView) LoadTexture(false);
}

void DynamicAsset::Update() {
  if (autoLoad) LoadTexture(false);
}

void DynamicAsset::LoadTexture(bool forceLoad) {
  // A path that is nothing but the extension names no file, so targetPath takes over.
  const bool isAssetReady = assetData && assetData->path != DynamicAssetData::kBytesExtension;
  if (!isAssetReady && targetPath.empty()) return;
  if (forceLoad || NeedsReload()) LoadImage(isAssetReady);
  // This runs even when nothing was fetched, so the target is given the current texture again on
  // every call.
  if (mTexture) ShowOnTarget(forceLoad);
}

bool DynamicAsset::NeedsReload() const {
  // A width of 32 is asked for again and 33 is not. A missing texture counts as stale too, so a
  // failed load is retried in the next frame.
  if (!mTexture || mTexture->width() < kNarrowestRealPicture) return true;
  return currentPath != (assetData ? assetData->path : targetPath);
}

void DynamicAsset::LoadImage(bool isAssetReady) {
  // An empty path passes the readiness test in LoadTexture, so it is caught here, before the cache
  // is asked.
  if (isAssetReady && assetData->path.empty()) return Log::Error("Missing Path: " + assetData->name());
  const Ref<DynamicAssetManager> cache = DynamicAssetManager::Instance();
  if (!cache) return;
  currentPath = isAssetReady ? assetData->path : targetPath;
  mTexture = cache->GetTexture(currentPath, textureWriteEnable, Extensions::GetHierarchyPath(gameObject()));
  // After a failure the old picture still shows, so it is still held.
  if (!mTexture) return;
  // The new count is taken before the old one is returned. Reloading the same path thus goes from
  // 1 to 2 and back to 1, never through 0.
  GiveBack();
  m_heldPath = currentPath;
  // The flag belongs to the held entry; textureWriteEnable may have changed by the time the count
  // is returned.
  m_heldWritable = textureWriteEnable;
}

void DynamicAsset::GiveBack() {
  // Clearing the held path first keeps a second call from returning the same count again.
  const std::string path = std::exchange(m_heldPath, "");
  if (const auto cache = DynamicAssetManager::ExistingInstance()) cache->RemoveTexture(path, m_heldWritable);
}

Ref<engine::Sprite> DynamicAsset::CreateSprite(bool forceReload) {
  const Ref<SpriteInfo> entry = assetData ? assetData->GetSpriteInfo(m_spriteName) : nullptr;
  if (entry) return entry->CreateSprite(mTexture, forceReload);
  Log::Info("ERROR: Not sprite info set for this with name:" + m_spriteName);
  return nullptr;
}

void DynamicAsset::SetSpriteName(std::string name) {
  // While a template is read, the asset data may be yet to come.
  if (isAwake() && !assetData) return;
  // Before Awake the name is only stored, and no sprite is made for it here.
  m_spriteName = std::move(name);
  if (isAwake()) ShowSprite(m_spriteName.empty() ? nullptr : CreateSprite(false));
}

void DynamicAsset::SetDynamicAssetData(Ref<DynamicAssetData> data) {
  if (data != assetData) {
    // This has to come before the new data is stored, because the old data lets the call through
    // and the old sprite is taken off. The cached entry is dropped as well, since the new data may
    // have another of the same name.
    SetSpriteName("");
    m_spriteInfo = nullptr;
  }
  assetData = std::move(data);
  // Loading is forced even for the same data, while data with an empty path is only stored.
  if (assetData && !assetData->path.empty()) LoadTexture(true);
}

void DynamicAsset::ChangeSprelSkeleton(const Ref<engine::SkeletonAsset>& dataAsset,
                                       const Ref<DynamicAssetData>& data) {
  // FindTarget also fills target, which the second cast then reads.
  engine::SkeletonPlayer* player = FindTarget().As<engine::AnimatedSkeleton>().get();
  if (!player) player = target.As<engine::CanvasSkeleton>().get();
  if (!player) return;
  player->skeletonAsset = dataAsset;
  // The player is initialized after its asset has changed, so that it is set up from the new one.
  player->Initialize(true);
  assetData = data;
}

Rect DynamicAsset::rect() {
  // The entry is looked up again only when the names differ: after a change from "hat" to "shoe"
  // the next call searches once. A name that is not found is searched for on every call, and gives
  // an empty rectangle.
  const bool isStale = m_spriteInfo ? m_spriteInfo->name() != m_spriteName : !m_spriteName.empty();
  if (isStale && assetData) m_spriteInfo = assetData->GetSpriteInfo(m_spriteName);
  return m_spriteInfo ? m_spriteInfo->rect : Rect();
}

Vector2 DynamicAsset::offset() const {
  return assetData && assetData->trimInfo ? assetData->trimInfo->GetCenterOffset() : Vector2();
}

bool DynamicAsset::IsSprel() const {
  return static_cast<bool>(GetComponent<engine::SkeletonView>());
}

bool DynamicAsset::IsSprelUI() const {
  return static_cast<bool>(GetComponent<engine::CanvasSkeleton>());
}

void SetTextureScript::Describe(ClassBuilder<SetTextureScript>& type) {
  type.Method("GetMaterial", &SetTextureScript::GetMaterial)
      .Method("SetTexture", &SetTextureScript::SetTexture);
}

// The sprite name is saved as a property, so reading it back runs SetSpriteName, possibly before
// Awake.
void DynamicAsset::Describe(ClassBuilder<DynamicAsset>& type) {
  type.Field("assetData", &DynamicAsset::assetData)
      .Field("targetPath", &DynamicAsset::targetPath)
      .Field("autoLoad", &DynamicAsset::autoLoad)
      .Field("isForPreView", &DynamicAsset::isForPreView)
      .Field("textureWriteEnable", &DynamicAsset::textureWriteEnable)
      .Field("isForceNoUpdate", &DynamicAsset::isForceNoUpdate)
      .Field("isAutoNativeSize", &DynamicAsset::isAutoNativeSize)
      .Field("target", &DynamicAsset::target)
      .Field("materialIndex", &DynamicAsset::materialIndex)
      .Field("nameId", &DynamicAsset::nameId)
      .Field("currentPath", &DynamicAsset::currentPath, kScript)
      .Property("spriteName", &DynamicAsset::spriteName, &DynamicAsset::SetSpriteName, kSaved | kScript)
      .Property("dynamicAssetData", &DynamicAsset::dynamicAssetData, &DynamicAsset::SetDynamicAssetData)
      .Property("rect", &DynamicAsset::rect)
      .Property("pivot", &DynamicAsset::pivot)
      .Property("offset", &DynamicAsset::offset)
      .Property("mainTexture", &DynamicAsset::mainTexture)
      .Property("IsSprel", &DynamicAsset::IsSprel)
      .Property("IsSprelUI", &DynamicAsset::IsSprelUI)
      .Method("LoadTexture", &DynamicAsset::LoadTexture)
      .Method("ChangeSprelSkeleton", &DynamicAsset::ChangeSprelSkeleton);
}

}  // namespace playpen
