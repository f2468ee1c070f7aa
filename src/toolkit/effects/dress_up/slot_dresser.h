#pragma once

#include <map>

#include "engine/animation/animated_skeleton.h"
#include "engine/render/sprite.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// What the two components share that put new pictures into a skeleton's slots, each with its own material.
class SlotDresser : public Component {
 public:
  using SlotNames = std::vector<std::string>;
  using Sprites = std::vector<Ref<engine::Sprite>>;

 protected:
  /// The texture of each slot's sprite, or nothing. Throws when there are fewer sprites than slots.
  static std::vector<Ref<engine::Texture>> TexturesFor(const SlotNames& slotNames, const Sprites& sprites);

  /// Shown in place of a missing picture.
  Ref<engine::Texture> TextureNone();

  /// Destroys the material of the slot's replacement; false when it has none.
  bool DropMaterial(const std::string& slotName);
  static void ShowSetupAttachment(engine::Skeleton& skeleton, int slot);

  /// The material of each slot's replacement.
  std::map<std::string, Ref<engine::Material>> m_slotDict;

 private:
  void Start() override { Preload(); }
  void Preload();

  Ref<engine::Texture> m_textureNone;
};

}  // namespace playpen
