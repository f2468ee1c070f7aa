/*
 * Swaps a slot's current attachment for a clone that shows a new material, and remembers that
 * material by slot name in m_slotDict. UpdateRenderQuene later walks the same map to move the
 * replacements to another render queue.
 */
#include "toolkit/effects/dress_up/attachment_change.h"

namespace playpen {

void SprelAttachmentChange::ChangeTexture(const Ref<engine::Skeleton>& skeleton,
                                          const Ref<engine::Renderer>& renderer, const std::string& slotName,
                                          Ref<engine::Texture> texture) {
  if (!m_skeleton) m_skeleton = skeleton;
  if (!m_render) m_render = renderer;
  const Ref<engine::SkeletonSlot> slot = m_skeleton->FindSlot(slotName);
  if (!slot) return;
  if (!texture && DropMaterial(slotName)) return ShowSetupAttachment(*m_skeleton, slot->index());
  if (!texture) texture = TextureNone();

  // The old entry goes before the early return, so a slot that is empty now keeps no material from
  // an earlier change.
  m_slotDict.erase(slotName);
  if (!slot->attachment || !texture) return;
  const auto material = New<engine::Material>(engine::Shader::Find("Sprites/Default"));
  material->SetMainTexture(texture);
  // A replacement made after UpdateRenderQuene also takes its queue from here, not from the number
  // given there.
  if (m_render && m_render->sharedMaterial())
    material->SetRenderQueue(m_render->sharedMaterial()->renderQueue());

  // The region and the colour are set on a clone, so the attachment object that the slot held
  // before keeps its own.
  slot->attachment = slot->attachment->Clone(/*linked=*/true);
  slot->attachment->region = engine::SkeletonRegion::Covering(material);
  slot->attachment->color = engine::kWhite;
  m_slotDict[slotName] = material;
}

void SprelAttachmentChange::ChangeTextures(const Ref<engine::Skeleton>& skeleton,
                                           const Ref<engine::Renderer>& renderer, const SlotNames& slotNames,
                                           const Sprites& sprites) {
  const auto textures = TexturesFor(slotNames, sprites);
  // Names and textures are paired by position; a null texture resets its slot or shows the
  // placeholder.
  for (std::size_t i = 0; i < slotNames.size(); ++i)
    ChangeTexture(skeleton, renderer, slotNames[i], textures[i]);
}

void SprelAttachmentChange::UpdateRenderQuene(int renderQueue) {
  if (const auto own = GetComponent<engine::MeshRenderer>()) {
    for (const Ref<engine::Material>& material : own->materials()) {
      if (material) material->SetRenderQueue(renderQueue);
    }
  }
  for (const auto& [slot, material] : m_slotDict) {
    if (material) material->SetRenderQueue(renderQueue);
  }
}

void SprelAttachmentChange::Describe(ClassBuilder<SprelAttachmentChange>& type) {
  type.Method("ChangeTexture", &SprelAttachmentChange::ChangeTexture)
      .Method("ChangeTexture", &SprelAttachmentChange::ChangeTextures)
      .Method("UpdateRenderQuene", &SprelAttachmentChange::UpdateRenderQuene);
}

}  // namespace playpen
