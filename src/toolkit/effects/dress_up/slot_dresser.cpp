/*
 * Turns sprites into textures for a skeleton's slots and keeps one material per replaced slot,
 * keyed by the slot's name. The placeholder texture is loaded on first need and then kept.
 */
#include "toolkit/effects/dress_up/slot_dresser.h"

#include "engine/asset/resources.h"

namespace playpen {

std::vector<Ref<engine::Texture>> SlotDresser::TexturesFor(const SlotNames& slotNames,
                                                           const Sprites& sprites) {
  if (sprites.size() < slotNames.size()) {
    throw engine::Error(
        fmt::format("{} slots need as many sprites, not {}", slotNames.size(), sprites.size()));
  }
  std::vector<Ref<engine::Texture>> textures;
  // Sprites beyond the slots are kept too, so 2 slots with 3 sprites give 3 textures, and a null
  // sprite holds its place.
  for (const Ref<engine::Sprite>& sprite : sprites) textures.push_back(sprite ? sprite->texture() : nullptr);
  return textures;
}

void SlotDresser::Preload() {
  if (!m_textureNone) m_textureNone = engine::Resources::Load<engine::Texture2D>("UI/Cloth/none");
}

Ref<engine::Texture> SlotDresser::TextureNone() {
  Preload();
  return m_textureNone;
}

bool SlotDresser::DropMaterial(const std::string& slotName) {
  // The entry leaves the map before its material is destroyed.
  const auto entry = m_slotDict.extract(slotName);
  if (entry) Destroy(entry.mapped());
  return !entry.empty();
}

void SlotDresser::ShowSetupAttachment(engine::Skeleton& skeleton, int slot) {
  skeleton.ShowAttachment(slot, skeleton.asset()->slots[slot].attachment);
}

}  // namespace playpen
