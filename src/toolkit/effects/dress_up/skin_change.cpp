/*
 * Replaces attachments inside a skin that belongs to one skeleton alone. Both texture methods
 * follow the same path: PrepareSlot makes the skin private, ChooseEntry picks the attachment,
 * NewMaterial wraps the picture and PutOn stores a remapped clone. m_AttachmentDict records the
 * replaced entries, which TakeOff uses to restore a slot and ChangeSkin to carry the replacements
 * over to another skin.
 */
#include "toolkit/effects/dress_up/skin_change.h"

#include "engine/core/text.h"
#include "toolkit/effects/element_at.h"
#include "toolkit/effects/pictures/dynamic_asset_manager.h"

namespace playpen {
namespace {

using engine::Attachment;
using engine::Material;
using engine::Shader;
using engine::Skeleton;
using engine::SkeletonRegion;
using engine::SkeletonSkin;
using engine::SkeletonView;

constexpr const char* kShaderName = "Sprel/Sprite/Unlit";
constexpr const char* kMaskProperty = "_StencilComp";
// A comparison that always passes, so the stencil hides nothing.
constexpr int kNoMask = static_cast<int>(engine::CompareFunction::Always);

/// A region no wider than this only marks a place: its attachment takes the size of the new picture.
constexpr float kWidestMarker = 16;
// 100 pixels make one unit.
constexpr float kUnitsPerPixel = 0.01f;

// The colours are already multiplied by alpha, so the source factor is One. Half-transparent white
// is stored as 0.5 and adds 0.5; multiplying by alpha again would leave 0.25.
void BlendPremultiplied(Material& material) {
  material.DisableKeyword("_ALPHABLEND_ON");
  material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
  material.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::One));
  material.SetInt("_DstBlend", static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
}

}  // namespace

void SprelAttachmentChange2::ChangeTexture(SkeletonView& skeleton, const std::string& slotName,
                                           Ref<engine::Texture> texture, int maskFunction, int slotIndex,
                                           bool isUsePMA) {
  const std::optional<int> slot = PrepareSlot(skeleton, slotName);
  if (!slot) return;
  // The reset comes before ChooseEntry, so it restores every replaced entry of the slot, whatever
  // slotIndex says.
  if (!texture && DropMaterial(slotName)) return TakeOff(*skeleton.skeleton(), *slot);
  if (!texture) texture = TextureNone();
  const std::optional<SkinKey> key = ChooseEntry(*slot, slotName, slotIndex);
  if (!key || !texture) return;

  const Ref<Material> material = NewMaterial(Shader::Find(kShaderName), texture, texture->name());
  // With a source material of another shader, isUsePMA has no effect.
  if (isUsePMA && (!sourceMaterial || sourceMaterial->shader()->name() == kShaderName))
    BlendPremultiplied(*material);
  PutOn(*skeleton.skeleton(), *key, *SkeletonRegion::Covering(material), /*isTrimmed=*/false, maskFunction);
}

void SprelAttachmentChange2::ChangeTextures(SkeletonView& skeleton, const SlotNames& slotNames,
                                            const Sprites& sprites) {
  const auto textures = TexturesFor(slotNames, sprites);
  for (std::size_t i = 0; i < slotNames.size(); ++i)
    ChangeTexture(skeleton, slotNames[i], textures[i], kNoMask, 0, false);
}

// Unlike ChangeTexture, a missing picture leaves the slot as it is, with neither reset nor
// placeholder, and the material takes the source material's shader.
void SprelAttachmentChange2::ChangeTexture2(SkeletonView& skeleton, const std::string& slotName,
                                            DynamicAssetData& data, int maskFunction, int slotIndex) {
  const std::optional<int> slot = PrepareSlot(skeleton, slotName);
  const std::optional<SkinKey> key = slot ? ChooseEntry(*slot, slotName, slotIndex) : std::nullopt;
  if (!key) return;
  const Ref<engine::Texture2D> texture = DynamicAssetManager::Instance()->GetTexture(data.path, false, "");
  if (!texture) return;

  const Ref<Shader> shader = sourceMaterial ? sourceMaterial->shader() : Shader::Find(kShaderName);
  const auto region = SkeletonRegion::Covering(
      NewMaterial(shader, texture, text::Replace(texture->name(), ".png.bytes", "")));
  if (data.IsTrimValid()) {
    // A 200 by 100 picture trimmed to a piece that starts at (30, 10) keeps 200 by 100 as its
    // original size and (30, 10) as its offset, so PutOn makes a rectangle of 2 by 1 units with
    // the piece in its place.
    region->originalSize = {data.trimInfo->originWidth, data.trimInfo->originHeight};
    region->offset = data.trimInfo->trimRect.min();
  }
  PutOn(*skeleton.skeleton(), *key, *region, data.IsTrimValid(), maskFunction);
}

/// Makes sure that the skin is private, and finds the slot.
std::optional<int> SprelAttachmentChange2::PrepareSlot(SkeletonView& skeleton, const std::string& slotName) {
  skeleton.Initialize(false);
  const Ref<Skeleton> figure = skeleton.skeleton();
  if (!m_skeleton) m_skeleton = &skeleton;
  if (!sourceMaterial) sourceMaterial = ElementAt(figure->asset()->Materials(), 0);
  // The skin is compared on each call because ChangeSkin, or other code, may have set another one
  // since. Writing to customSkin would then change a skin that the skeleton no longer wears.
  if (!customSkin || figure->skin() != customSkin) {
    customSkin = figure->MakeSkinPrivate();
    skeleton.animationState()->Apply(*figure);
  }
  return figure->asset()->FindSlot(slotName);
}

auto SprelAttachmentChange2::ChooseEntry(int slot, const std::string& slotName, int position) const
    -> std::optional<SkinKey> {
  const auto entries = customSkin->EntriesOf(slot);
  // With two entries, positions 0 and 1 are valid; 2 or -1 logs the warning and changes nothing.
  // PutOn relies on the attachment being there.
  if (position >= 0 && position < std::ssize(entries) && entries[position].attachment) {
    return SkinKey(slot, entries[position].name);
  }
  Log::Warning("Not attachment found for slot: " + slotName);
  return std::nullopt;
}

Ref<Material> SprelAttachmentChange2::NewMaterial(const Ref<Shader>& shader,
                                                  const Ref<engine::Texture>& texture,
                                                  const std::string& name) const {
  const auto material = New<Material>(shader);
  // The properties are copied before the texture is set, so that the new picture is not
  // overwritten by the source's.
  if (sourceMaterial) material->CopyPropertiesFromMaterial(*sourceMaterial);
  material->SetName(sourceMaterial ? name + sourceMaterial->shader()->name() : name);
  material->SetMainTexture(texture);
  return material;
}

void SprelAttachmentChange2::PutOn(Skeleton& skeleton, SkinKey key, SkeletonRegion& region, bool isTrimmed,
                                   int maskFunction) {
  // These names refer into key, which is this method's own copy. Filling in an empty name below
  // therefore also changes the key that is recorded in m_AttachmentDict.
  auto& [slot, attachmentName] = key;
  const std::string& slotName = skeleton.asset()->slots[slot].name;
  // Looked up before an empty name is replaced, since the skin knows the entry by its old name.
  const Ref<Attachment> worn = customSkin->GetAttachment(slot, attachmentName);
  // A region 8 wide is a marker, so a 200 by 100 picture gets 2 by 1 units; one 120 wide keeps its
  // rectangle's size. On a second change, the region measured here is that of the first
  // replacement.
  const bool keepsSize = worn->region && worn->region->size.x > kWidestMarker;
  if (attachmentName.empty()) attachmentName = slotName + "_a_1";
  customSkin->SetAttachment(slot, attachmentName,
                            GetRemappedClone(*worn, region, true, keepsSize, kUnitsPerPixel, isTrimmed));
  // The slots still hold the attachments they found earlier; the setup pose makes them take theirs
  // from the skin again. It resets all slots, not just this one.
  skeleton.SetSlotsToSetupPose();

  m_AttachmentDict[key] = slotName;
  m_slotDict[slotName] = region.material;
  if (sourceMaterial) sourceMaterial->SetFloat(kMaskProperty, maskFunction);
  // One mask function holds for the whole figure: the latest call sets it on the source material
  // and on the replacements of every slot, earlier ones included.
  for (const auto& [name, material] : m_slotDict) {
    if (material) material->SetFloat(kMaskProperty, maskFunction);
  }
}

void SprelAttachmentChange2::TakeOff(Skeleton& skeleton, int slot) {
  // A private skin goes by the name of the skin that it was made from.
  const engine::SkeletonAsset& asset = *skeleton.asset();
  const Ref<SkeletonSkin> base = asset.FindSkin(customSkin->name());
  for (const auto& [key, slotName] : m_AttachmentDict) {
    if (key.first != slot) continue;
    const Ref<Attachment> own = base ? base->GetAttachment(slot, key.second) : nullptr;
    // An entry that the base skin lacks comes from the default skin.
    customSkin->SetAttachment(slot, key.second,
                              own ? own : asset.defaultSkin->GetAttachment(slot, key.second));
  }
  // The entries are erased only now, because the loop above was still walking over the map.
  std::erase_if(m_AttachmentDict, [&](const auto& entry) { return entry.first.first == slot; });
  ShowSetupAttachment(skeleton, slot);
}

void SprelAttachmentChange2::ChangeSkin(const Ref<SkeletonView>& skeleton, const std::string& skinName,
                                        bool keepChanged, bool cloneMeshesAsLinked) {
  if (!m_skeleton) m_skeleton = skeleton;
  m_skeleton->Initialize(false);
  Skeleton& figure = *m_skeleton->skeleton();
  // Taken before SetSkin, as the replacements are read from the old skin further down.
  const Ref<SkeletonSkin> current = figure.skin();
  const Ref<SkeletonSkin> named = figure.asset()->FindSkin(skinName);
  const bool carries = keepChanged && current;
  // With replacements to carry, an unknown name leaves the figure untouched. Otherwise the empty
  // result goes on to SetSkin.
  if (carries && !named) return;

  figure.SetSkin(named);
  if (carries) {
    // The named skin is shared by every skeleton of the asset, so the replacements go into a copy.
    const Ref<SkeletonSkin> copy = figure.MakeSkinPrivate();
    for (const auto& [key, slotName] : m_AttachmentDict) {
      const Ref<Attachment> worn = current->GetAttachment(key.first, key.second);
      // An entry that the old skin no longer has is passed over. The rest are cloned, so the two
      // skins share no attachment objects for them.
      if (worn) copy->SetAttachment(key.first, key.second, worn->Clone(cloneMeshesAsLinked));
    }
  }
  figure.SetSlotsToSetupPose();
}

Ref<Attachment> SprelAttachmentChange2::GetRemappedClone(Attachment& original, SkeletonRegion& region,
                                                         bool cloneMeshAsLinked, bool useOriginalRegionSize,
                                                         float scale, bool useTrimedTextureOriginalSize) {
  const Ref<Attachment> clone = original.Clone(cloneMeshAsLinked);
  clone->region = &region;
  // Only rectangles are resized; other kinds, such as meshes, keep their shape and just show the
  // new region.
  if (const auto rectangle = clone.As<engine::RegionAttachment>()) {
    // Trimming takes precedence over useOriginalRegionSize. At a scale of 0.01, an original size
    // of 300 by 200 gives 3 by 2 units, even if the trimmed region is smaller.
    if (useTrimedTextureOriginalSize) {
      rectangle->size = region.originalSize * scale;
    } else if (!useOriginalRegionSize) {
      rectangle->size = region.size * scale;
    }
    // Needed even when the size is kept, because the region has changed; it must come after both
    // are set.
    rectangle->UpdateCorners();
  }
  return clone;
}

void SprelAttachmentChange2::Describe(ClassBuilder<SprelAttachmentChange2>& type) {
  // ChangeTextures is registered as a second ChangeTexture, so scripts choose between them by
  // their arguments.
  type.Field("sourceMaterial", &SprelAttachmentChange2::sourceMaterial)
      .Method("ChangeTexture", &SprelAttachmentChange2::ChangeTexture)
      .Method("ChangeTexture", &SprelAttachmentChange2::ChangeTextures)
      .Method("ChangeTexture2", &SprelAttachmentChange2::ChangeTexture2)
      .Method("ChangeSkin", &SprelAttachmentChange2::ChangeSkin)
      .Static("GetRemappedClone", &SprelAttachmentChange2::GetRemappedClone)
      .Static("InverseLerp", &SprelAttachmentChange2::InverseLerp);
}

}  // namespace playpen
