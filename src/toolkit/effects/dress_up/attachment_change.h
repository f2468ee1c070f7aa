#pragma once

#include "toolkit/effects/dress_up/slot_dresser.h"

namespace playpen {

/// Shows a whole texture in a slot, on the shape of the attachment that is there. The change lasts until an
/// animation or a setup pose gives the slot another attachment.
///
/// The first skeleton and the first renderer that it is given are used from then on.
class SprelAttachmentChange : public SlotDresser {
 public:
  /// Without a texture, a changed slot goes back to its own attachment, and any other shows a placeholder.
  void ChangeTexture(const Ref<engine::Skeleton>& skeleton, const Ref<engine::Renderer>& renderer,
                     const std::string& slotName, Ref<engine::Texture> texture);
  void ChangeTextures(const Ref<engine::Skeleton>& skeleton, const Ref<engine::Renderer>& renderer,
                      const SlotNames& slotNames, const Sprites& sprites);

  /// For its own object's renderer and for all replacements.
  void UpdateRenderQuene(int renderQueue);

  static void Describe(ClassBuilder<SprelAttachmentChange>& type);

 private:
  Ref<engine::Skeleton> m_skeleton;
  Ref<engine::Renderer> m_render;  ///< New materials take its render queue.
};

}  // namespace playpen
