#pragma once

#include "engine/animation/skeleton/skeleton_asset.h"

namespace engine {

class SkeletonBone : public Object {
 public:
  /// Within its parent.
  BonePose pose;
  /// To the skeleton's space, as of the last `Skeleton::UpdateWorldTransform`.
  BoneMatrix world;

  static void Describe(ClassBuilder<SkeletonBone>& type);
};

class SkeletonSlot : public Object {
 public:
  explicit SkeletonSlot(int index) : m_index(index) {}

  Color color = kWhite;
  /// What it shows.
  Ref<Attachment> attachment;
  /// The name that the skins were last asked for.
  std::string attachmentName;

  int index() const { return m_index; }

  static void Describe(ClassBuilder<SkeletonSlot>& type);

 private:
  int m_index;
};

/// One figure made from a `SkeletonAsset`: its own pose, skin and attachments.
class Skeleton : public Object {
 public:
  /// A run of slots that are drawn with one material.
  struct Part {
    Ref<Material> material;
    Geometry geometry;
  };

  Color color = kWhite;
  /// Seconds that it has been played for.
  float time = 0;

  explicit Skeleton(Ref<SkeletonAsset> asset);

  const Ref<SkeletonAsset>& asset() const { return m_asset; }
  const std::vector<Ref<SkeletonBone>>& bones() const { return m_bones; }
  const std::vector<Ref<SkeletonSlot>>& slots() const { return m_slots; }
  Ref<SkeletonBone> FindBone(std::string_view name) const;
  Ref<SkeletonSlot> FindSlot(std::string_view name) const;

  /// Empty while only the default skin shows.
  const Ref<SkeletonSkin>& skin() const { return m_skin; }
  /// The slots that show an attachment of the old skin get its counterpart in the new one.
  void SetSkin(Ref<SkeletonSkin> skin);
  /// Throws for an unknown name.
  void SetSkinByName(std::string_view name);
  /// Takes a new skin with the attachments of the default skin and the current one, to be changed freely.
  /// It goes by the name of the skin that it was made from.
  Ref<SkeletonSkin> MakeSkinPrivate();

  /// From the current skin, or else the default one.
  Ref<Attachment> GetAttachment(int slot, std::string_view name) const;
  /// Shows the attachment of that name; for an empty name, nothing.
  void ShowAttachment(int slot, const std::string& name);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetSlotToSetupPose(int slot);

  /// Works out where every bone is from the poses.
  void UpdateWorldTransform();

  /// The triangles as of the last world transform, from back to front; good until the next call.
  /// Once its buffers have grown, this allocates nothing.
  std::span<const Part> BuildParts();
  /// Around those triangles.
  Bounds CalculateBounds();

  static void Describe(ClassBuilder<Skeleton>& type);

 private:
  Ref<SkeletonAsset> m_asset;
  std::vector<Ref<SkeletonBone>> m_bones;
  std::vector<Ref<SkeletonSlot>> m_slots;
  Ref<SkeletonSkin> m_skin;
  std::vector<BoneMatrix> m_world;
  std::vector<Part> m_parts;
};

}  // namespace engine
