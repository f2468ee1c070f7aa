/*
 * Poses one figure of a shared asset and turns it into triangles. Bones and world matrices keep
 * the order of the asset's bones, and slots that of its slots, so an index into one list fits its
 * counterpart. Data flows one way: poses are written first, UpdateWorldTransform turns them into
 * matrices, and BuildParts applies those to what the slots show. A pose changed after the last
 * update therefore does not reach the triangles. Slots remember attachments by name as well, which
 * lets a change of skin swap them.
 */
#include "engine/animation/skeleton/skeleton.h"

#include <fmt/core.h>

#include "engine/core/class.h"

namespace engine {

// The matrices are sized from `m_asset`, since `asset` has been moved from by then; this relies on
// `m_asset` being declared before `m_world`.
Skeleton::Skeleton(Ref<SkeletonAsset> asset) : m_asset(std::move(asset)), m_world(m_asset->bones.size()) {
  SetName(m_asset->name());
  for (const SkeletonAsset::BoneSetup& setup : m_asset->bones) {
    m_bones.emplace_back(New<SkeletonBone>())->SetName(setup.name);
  }
  for (const SkeletonAsset::SlotSetup& setup : m_asset->slots) {
    // The size is read before the slot is added, so the first slot gets index 0.
    m_slots.emplace_back(New<SkeletonSlot>(static_cast<int>(m_slots.size())))->SetName(setup.name);
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

Ref<SkeletonBone> Skeleton::FindBone(std::string_view name) const {
  const std::optional<int> index = m_asset->FindBone(name);
  return index ? m_bones[*index] : nullptr;
}

Ref<SkeletonSlot> Skeleton::FindSlot(std::string_view name) const {
  const std::optional<int> index = m_asset->FindSlot(name);
  return index ? m_slots[*index] : nullptr;
}

void Skeleton::SetSkin(Ref<SkeletonSkin> skin) {
  std::vector<Ref<SkeletonSlot>> following;
  for (const Ref<SkeletonSlot>& slot : m_slots) {
    // Must run while the old skin is still set. A slot whose attachment was assigned directly no
    // longer matches its name and is left alone. A slot whose name found nothing matches as null,
    // so it appears if the new skin knows the name.
    if (slot->attachment == GetAttachment(slot->index(), slot->attachmentName)) following.push_back(slot);
  }
  m_skin = std::move(skin);
  for (const Ref<SkeletonSlot>& slot : following) ShowAttachment(slot->index(), slot->attachmentName);
}

void Skeleton::SetSkinByName(std::string_view skinName) {
  const Ref<SkeletonSkin> skin = m_asset->FindSkin(skinName);
  if (!skin) throw Error(fmt::format("The skeleton \"{}\" has no skin \"{}\"", name(), skinName));
  SetSkin(skin);
}

Ref<SkeletonSkin> Skeleton::MakeSkinPrivate() {
  // Without a current skin, the default one lends its name and is the only one copied.
  const auto skin = New<SkeletonSkin>((m_skin ? m_skin : m_asset->defaultSkin)->name());
  skin->AddAll(*m_asset->defaultSkin);
  if (m_skin) skin->AddAll(*m_skin);
  SetSkin(skin);
  return skin;
}

Ref<Attachment> Skeleton::GetAttachment(int slot, std::string_view name) const {
  const Ref<Attachment> own = m_skin ? m_skin->GetAttachment(slot, name) : nullptr;
  // The fallback works per attachment, so a skin need only hold what differs from the default one.
  return own ? own : m_asset->defaultSkin->GetAttachment(slot, name);
}

void Skeleton::ShowAttachment(int slot, const std::string& name) {
  SkeletonSlot& shown = *m_slots.at(slot);
  shown.attachment = GetAttachment(slot, name);
  // The name is kept even if nothing was found for it, because SetSkin looks it up again.
  shown.attachmentName = name;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (std::size_t i = 0; i < m_bones.size(); ++i) m_bones[i]->pose = m_asset->bones[i].pose;
}

void Skeleton::SetSlotsToSetupPose() {
  for (int slot = 0; slot < std::ssize(m_slots); ++slot) SetSlotToSetupPose(slot);
}

void Skeleton::SetSlotToSetupPose(int slot) {
  const SkeletonAsset::SlotSetup& setup = m_asset->slots.at(slot);
  m_slots[slot]->color = setup.color;
  ShowAttachment(slot, setup.attachment);
}

void Skeleton::UpdateWorldTransform() {
  const std::vector<SkeletonAsset::BoneSetup>& setups = m_asset->bones;
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    SkeletonBone& bone = *m_bones[i];
    const BoneMatrix local = BoneMatrix::Of(bone.pose);
    // Parents come earlier in the list, so their matrix is already this pass's. With a parent at
    // (10, 0) turned by 90 degrees, a child at (5, 0) lands at (10, 5).
    m_world[i] = setups[i].parent ? m_world[*setups[i].parent] * local : local;
    bone.world = m_world[i];
  }
}

std::span<const Skeleton::Part> Skeleton::BuildParts() {
  std::size_t used = 0;
  for (const Ref<SkeletonSlot>& slot : m_slots) {
    const Attachment* attachment = slot->attachment.get();
    if (!attachment || !attachment->region || !attachment->region->material) continue;
    const Ref<Material>& material = attachment->region->material;
    // Only neighbours in drawing order share a part: materials A, A, B, A give three parts, as
    // joining the last A to the first would draw it behind B. Slots skipped above do not end a
    // run.
    if (used == 0 || m_parts[used - 1].material != material) {
      if (used == m_parts.size()) m_parts.emplace_back();
      m_parts[used].material = material;
      m_parts[used].geometry.Clear();
      ++used;
    }
    const Color32 tint = ToColor32(color * slot->color * attachment->color);
    attachment->AddTo(m_parts[used - 1].geometry, m_world, m_asset->slots[slot->index()].bone, tint);
  }
  // Unused parts let go of their material but keep their geometry buffers for a later call.
  for (std::size_t i = used; i < m_parts.size(); ++i) m_parts[i].material = nullptr;
  return {m_parts.data(), used};
}

// Rebuilds the parts, so a span from an earlier BuildParts is overwritten.
Bounds Skeleton::CalculateBounds() {
  std::optional<Bounds> bounds;
  for (const Part& part : BuildParts()) {
    const Bounds own = part.geometry.CalculateBounds();
    // The first part seeds the box, so no default box gets included in the result.
    if (!bounds) bounds = own;
    bounds->Encapsulate(own.min());
    bounds->Encapsulate(own.max());
  }
  return bounds.value_or(Bounds());
}

void SkeletonBone::Describe(ClassBuilder<SkeletonBone>& type) {
  type.Field(
          "position", [](SkeletonBone& self) -> Vector2& { return self.pose.position; }, kScript)
      .Field(
          "rotation", [](SkeletonBone& self) -> float& { return self.pose.rotation; }, kScript)
      .Field(
          "scale", [](SkeletonBone& self) -> Vector2& { return self.pose.scale; }, kScript)
      .Property("worldPosition", [](SkeletonBone& self) { return self.world.origin; });
}

void SkeletonSlot::Describe(ClassBuilder<SkeletonSlot>& type) {
  type.Field("color", &SkeletonSlot::color, kScript).Field("attachment", &SkeletonSlot::attachment, kScript);
}

void Skeleton::Describe(ClassBuilder<Skeleton>& type) {
  type.Field("color", &Skeleton::color, kScript)
      .Property("time", &Skeleton::time)
      .Property("asset", &Skeleton::asset)
      .Method("FindBone", &Skeleton::FindBone)
      .Method("FindSlot", &Skeleton::FindSlot)
      .Method("SetSkin", &Skeleton::SetSkinByName)
      .Method("SetAttachment",
              [](Skeleton& self, std::string_view slotName, std::optional<std::string> attachmentName) {
                // An unknown slot throws, while a missing attachment name becomes an empty one and
                // clears the slot.
                const std::optional<int> slot = self.m_asset->FindSlot(slotName);
                if (!slot)
                  throw Error(fmt::format("The skeleton \"{}\" has no slot \"{}\"", self.name(), slotName));
                self.ShowAttachment(*slot, attachmentName.value_or(""));
              })
      .Method("SetToSetupPose", &Skeleton::SetToSetupPose)
      .Method("SetBonesToSetupPose", &Skeleton::SetBonesToSetupPose)
      .Method("SetSlotsToSetupPose", &Skeleton::SetSlotsToSetupPose);
}

}  // namespace engine
