// How a DynamicAsset finds its target and puts its picture on each kind.

#include "engine/animation/canvas_skeleton.h"
#include "engine/canvas/image.h"
#include "engine/core/text.h"
#include "engine/render/sprite_renderer.h"
#include "toolkit/effects/element_at.h"
#include "toolkit/effects/pictures/dynamic_asset.h"

namespace playpen {
namespace {

using engine::CanvasSkeleton;
using engine::ClassOf;
using engine::Image;
using engine::Material;
using engine::RawImage;
using engine::SpriteRenderer;

/// A material that has this texture, and one wider than this, is taken to show the picture already.
constexpr int kWidestDoubtfulPicture = 127;

// Returns false so that a failed check can log and leave in one statement.
bool Refuse(const Component& context, std::string_view message) {
  Log::Error("{} (\"{}\")", message, context.name());
  return false;
}

}  // namespace

// The order of the list decides when an object carries several of these components. A target that
// is already set is kept and ends the search. The callers below call this first and then read the
// member directly.
const Ref<Object>& DynamicAsset::FindTarget() {
  for (const engine::Class* kind :
       {&ClassOf<Image>(), &ClassOf<RawImage>(), &ClassOf<SpriteRenderer>(), &ClassOf<CanvasSkeleton>(),
        &ClassOf<engine::SkeletonView>(), &ClassOf<engine::MeshRenderer>(),
        &ClassOf<engine::SkinnedMeshRenderer>(), &ClassOf<SetTextureScript>()}) {
    if (!target) target = FindComponent(*kind, engine::Search::Self);
  }
  return target;
}

// Targets of other kinds are left as they are.
void DynamicAsset::ShowSprite(const Ref<engine::Sprite>& sprite) {
  if (const auto image = FindTarget().As<Image>()) image->SetSprite(sprite);
  if (const auto renderer = target.As<SpriteRenderer>()) renderer->SetSprite(sprite);
}

// A SpriteRenderer needs a sprite cut from the texture, so it is asked for before the general
// Renderer, whose branch writes to a material. With isForceNoUpdate a sprite that is already there
// stays, but an empty renderer is still filled.
void DynamicAsset::ShowOnTarget(bool forceLoad) {
  if (FindTarget().As<engine::Graphic>()) {
    ShowOnGraphic(forceLoad);
  } else if (const auto sprites = target.As<SpriteRenderer>()) {
    if (isForceNoUpdate && sprites->sprite()) return;
    if (const auto sprite = CreateSprite(forceLoad)) sprites->SetSprite(sprite);
  } else if (const auto renderer = target.As<engine::Renderer>()) {
    ShowOnRenderer(*renderer);
  } else if (const auto script = target.As<SetTextureScript>()) {
    if (const Ref<Material> material = script->GetMaterial(materialIndex))
      material->SetTexture(nameId, mTexture);
  }
}

// When no sprite can be made, an Image keeps the one it has. The native size is applied even if
// isForceNoUpdate has kept the old picture, but not without a texture to take it from.
void DynamicAsset::ShowOnGraphic(bool forceLoad) {
  const auto graphic = target.As<engine::Graphic>();
  if (!isForceNoUpdate || !graphic->mainTexture()) {
    if (const auto raw = target.As<RawImage>()) raw->SetTexture(mTexture);
    if (const auto skeleton = target.As<CanvasSkeleton>()) skeleton->overrideTexture = mTexture;
    if (const auto image = target.As<Image>()) {
      if (const auto sprite = CreateSprite(forceLoad)) image->SetSprite(sprite);
    }
  }
  if (isAutoNativeSize && graphic->mainTexture()) graphic->SetNativeSize();
}

void DynamicAsset::ShowOnRenderer(engine::Renderer& renderer) {
  Ref<Material> material = ElementAt(renderer.sharedMaterials(), materialIndex);
  // A match at a width of 128 ends the work here, while at 127 or less the texture is assigned
  // once more.
  if (material && material->mainTexture() == mTexture && mTexture->width() > kWidestDoubtfulPicture) return;
  // Comes before the check for a missing material, because a skeleton takes its material from its
  // atlas and not from the renderer's list.
  if (auto* skeleton = dynamic_cast<engine::SkeletonView*>(&renderer)) return ShowOnSkeleton(*skeleton);
  if (!material) return;
  // A shared material is changed for all its users, but the default one is everybody's.
  if (material == Material::defaultMaterial()) material = renderer.materials()[materialIndex];
  material->SetTexture(nameId, mTexture);
}

// The atlas's own material is left untouched: a copy gets the texture and stands in for it on this
// skeleton alone.
void DynamicAsset::ShowOnSkeleton(engine::SkeletonView& skeleton) {
  if (!ChooseOriginalMaterial(skeleton)) return;
  const Ref<Material> shown = skeleton.GetMaterialOverride(mOriginalMat);
  // Without this check, repeated calls with the same texture would make a new copy each time.
  if (shown && shown->GetTexture(nameId) == mTexture) return;
  const Ref<Material> copy = mOriginalMat->Copy();
  copy->SetTexture(nameId, mTexture);
  skeleton.SetMaterialOverride(mOriginalMat, copy);
}

// Settles which atlas page the override replaces. It needs exactly one atlas, which may have
// several pages; on false, the caller shows nothing.
bool DynamicAsset::ChooseOriginalMaterial(const engine::SkeletonView& skeleton) {
  if (materialIndex < 0) return Refuse(*this, "Please set the right material index.");
  if (!skeleton.skeletonAsset) return Refuse(*this, "No skeleton data asset is set");
  const std::vector<engine::SkeletonAtlas>& atlases = skeleton.skeletonAsset->atlases;
  if (atlases.size() > 1) {
    return Refuse(*this, "Not support more than 1 atlas, but you may have more than 1 page for 1 atlas");
  }
  if (atlases.empty()) return Refuse(*this, "Not atlas, error file need be fixed");

  const std::vector<Ref<Material>>& pages = atlases.front().materials;
  if (!mOriginalMat) mOriginalMat = ElementAt(pages, materialIndex);
  if (!mOriginalMat) {
    Refuse(*this, "Please fixed atlas file config, using materials larger than atlas have");
    return Refuse(*this, fmt::format("material with index {0} could not be found.", materialIndex));
  }
  // An earlier choice is checked against the pages again, so a changed materialIndex takes effect.
  // A material called "hero(Clone)" is traced back to the page "hero"; one without "Clone" in its
  // name gives way to the page at the index. If no page is found, the earlier choice stands.
  const std::string& name = mOriginalMat->name();
  const Ref<Material> page = text::Contains(name, "Clone")
                                 ? ElementNamed(pages, text::Replace(name, "(Clone)", ""))
                                 : ElementAt(pages, materialIndex);
  if (page) mOriginalMat = page;
  return true;
}

}  // namespace playpen
