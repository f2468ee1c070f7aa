#pragma once

#include "engine/animation/animated_skeleton.h"
#include "toolkit/effects/pictures/dynamic_asset_data.h"

namespace playpen {

/// The base of a component that lets a `DynamicAsset` reach materials of its own.
class SetTextureScript : public Component {
 public:
  virtual Ref<engine::Material> GetMaterial(int /*index*/) { return nullptr; }
  /// Makes it the main texture of that material.
  virtual void SetTexture(const Ref<engine::Texture>& texture, int index);

  static void Describe(ClassBuilder<SetTextureScript>& type);
};

/// Shows a picture from the `DynamicAssetManager` on whatever its object draws with: an image, a raw image, a
/// sprite renderer, a canvas skeleton, a mesh renderer or skeleton, a skinned mesh renderer, or a
/// `SetTextureScript`. It holds one count on its texture. A failure leaves the target as it was.
class DynamicAsset : public Component {
 public:
  Ref<DynamicAssetData> assetData;
  std::string targetPath;   ///< The picture when there is no usable `assetData`.
  std::string currentPath;  ///< The picture that was last asked for.

  bool autoLoad = true;       ///< Loads by itself, and checks in every frame.
  bool isForPreView = false;  ///< Leaves out the loads at creation and at start.
  bool textureWriteEnable = false;
  bool isForceNoUpdate = false;  ///< Keeps a picture that the target already shows.
  bool isAutoNativeSize = false;

  Ref<Object> target;  ///< Found on first need.
  // For a target that draws with materials: which one, and its texture property.
  int materialIndex = -1;
  std::string nameId = "_MainTex";

  void LoadTexture(bool forceLoad);

  /// Gives an animated skeleton or a canvas skeleton another asset, and stores `data` without loading it.
  void ChangeSprelSkeleton(const Ref<engine::SkeletonAsset>& dataAsset, const Ref<DynamicAssetData>& data);

  const Ref<DynamicAssetData>& dynamicAssetData() const { return assetData; }
  /// Loads at once. New data also clears the sprite name.
  void SetDynamicAssetData(Ref<DynamicAssetData> data);

  const std::string& spriteName() const { return m_spriteName; }
  /// Shows that sprite at once, or for an empty name none. Ignored without asset data.
  void SetSpriteName(std::string name);

  /// Of the sprite entry that `spriteName` names.
  Rect rect();
  /// Of the entry that `rect` last found.
  Vector2 pivot() const { return m_spriteInfo ? m_spriteInfo->pivot : Vector2(0.5f); }
  /// How far trimming has moved the picture's centre.
  Vector2 offset() const;

  const Ref<engine::Texture2D>& mainTexture() const { return mTexture; }
  bool IsSprel() const;
  bool IsSprelUI() const;

  static void Describe(ClassBuilder<DynamicAsset>& type);

 private:
  void Awake() override { LoadAtStart(); }
  void Start() override { LoadAtStart(); }
  void OnEnable() override { FindTarget(); }
  void Update() override;
  void OnDestroy() override { GiveBack(); }

  void LoadAtStart();
  bool NeedsReload() const;
  void LoadImage(bool isAssetReady);
  void GiveBack();
  Ref<engine::Sprite> CreateSprite(bool forceReload);

  // These are in dynamic_asset_targets.cpp.
  const Ref<Object>& FindTarget();
  void ShowSprite(const Ref<engine::Sprite>& sprite);
  void ShowOnTarget(bool forceLoad);
  void ShowOnGraphic(bool forceLoad);
  void ShowOnRenderer(engine::Renderer& renderer);
  void ShowOnSkeleton(engine::SkeletonView& skeleton);
  bool ChooseOriginalMaterial(const engine::SkeletonView& skeleton);

  std::string m_spriteName;
  Ref<SpriteInfo> m_spriteInfo;
  Ref<engine::Texture2D> mTexture;
  Ref<engine::Material> mOriginalMat;  ///< The atlas's material that is overridden.

  // The entry of the cache that it holds a count on.
  std::string m_heldPath;
  bool m_heldWritable = false;
};

}  // namespace playpen
