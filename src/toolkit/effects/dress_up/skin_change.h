#pragma once

#include "toolkit/effects/dress_up/slot_dresser.h"
#include "toolkit/effects/pictures/dynamic_asset_data.h"

namespace playpen {

/// Dresses a skeleton through a private skin, so that the new pictures outlast animations and setup poses.
///
/// `maskFunction` is the stencil comparison of all its materials, and `slotIndex` picks one of the
/// attachments that the skin has for the slot. New sizes are worked out for a skeleton whose scale is 0.01.
class SprelAttachmentChange2 : public SlotDresser {
 public:
  /// What new materials copy; by default the skeleton's first.
  Ref<engine::Material> sourceMaterial;

  /// Without a texture, a changed slot gets its own attachments back, and any other shows a placeholder.
  void ChangeTexture(engine::SkeletonView& skeleton, const std::string& slotName,
                     Ref<engine::Texture> texture, int maskFunction, int slotIndex, bool isUsePMA);
  /// The first attachment of each slot, unmasked.
  void ChangeTextures(engine::SkeletonView& skeleton, const SlotNames& slotNames, const Sprites& sprites);
  /// With a picture from the texture cache, placed by its trimming. It stays in the cache for the run.
  void ChangeTexture2(engine::SkeletonView& skeleton, const std::string& slotName, DynamicAssetData& data,
                      int maskFunction, int slotIndex);

  /// Works on the first skeleton that the component was given. With `keepChanged` the replacements stay on.
  void ChangeSkin(const Ref<engine::SkeletonView>& skeleton, const std::string& skinName, bool keepChanged,
                  bool cloneMeshesAsLinked);

  /// A clone that shows `region`. A rectangle takes the region's untrimmed size times `scale` with
  /// `useTrimedTextureOriginalSize`; else it keeps its own with `useOriginalRegionSize`, or takes the
  /// region's.
  static Ref<engine::Attachment> GetRemappedClone(engine::Attachment& original,
                                                  engine::SkeletonRegion& region, bool cloneMeshAsLinked,
                                                  bool useOriginalRegionSize, float scale,
                                                  bool useTrimedTextureOriginalSize);
  /// Not clamped.
  static float InverseLerp(float a, float b, float value) { return (value - a) / (b - a); }

  static void Describe(ClassBuilder<SprelAttachmentChange2>& type);

 private:
  /// A slot's index and an attachment's name.
  using SkinKey = std::pair<int, std::string>;

  std::optional<int> PrepareSlot(engine::SkeletonView& skeleton, const std::string& slotName);
  std::optional<SkinKey> ChooseEntry(int slot, const std::string& slotName, int position) const;
  Ref<engine::Material> NewMaterial(const Ref<engine::Shader>& shader, const Ref<engine::Texture>& texture,
                                    const std::string& name) const;
  void PutOn(engine::Skeleton& skeleton, SkinKey key, engine::SkeletonRegion& region, bool isTrimmed,
             int maskFunction);
  void TakeOff(engine::Skeleton& skeleton, int slot);

  Ref<engine::SkeletonView> m_skeleton;
  Ref<engine::SkeletonSkin> customSkin;
  /// The entries that have been replaced, with the names of their slots.
  std::map<SkinKey, std::string> m_AttachmentDict;
};

}  // namespace playpen
