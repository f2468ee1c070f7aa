/*
 * Shows a sprite, plain or nine-sliced, or a part of a texture, as the mesh of a graphic. The
 * setters that change the shape mark the mesh dirty, and the base class asks for it again when it
 * next draws.
 */
#include "engine/canvas/image.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Use kBoth = kSaved | kScript;

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
  // Compared before the move below replaces the old sprite; setting the same one again costs no
  // rebuild.
  if (m_sprite.handle() != sprite.handle()) SetVerticesDirty();
  m_sprite = std::move(sprite);
}

float Image::spritePixelsPerUnit() const {
  return m_sprite ? m_sprite->pixelsPerUnit() / kDefaultPixelsPerUnit : 1;
}

Rect Image::DrawingArea() const {
  if (!m_preserveAspect || !m_sprite || m_sprite->rect().isEmpty()) return area();
  const Vector2 picture = m_sprite->rect().size();
  // The smaller ratio makes the whole picture fit: 200 x 100 in an area of 100 x 100 gives 0.5 and
  // 1, so it is drawn at 100 x 50.
  const Vector2 room = area().size() / picture;
  const Vector2 size = picture * std::min(room.x, room.y);
  // The pivot is the origin of the rectangle's own space, so space left over is divided by the
  // pivot: at 0.5 the picture is centred.
  const Vector2 corner = -size * rectTransform()->pivot();
  return Rect::FromCorners(corner, corner + size);
}

Ref<Texture> Image::mainTexture() const {
  return m_sprite ? m_sprite->texture() : nullptr;
}

void Image::SetNativeSize() {
  if (m_sprite) ResizeTo(m_sprite->rect().size() / spritePixelsPerUnit());
}

void Image::OnPopulateMesh(Geometry& mesh) {
  if (!m_sprite || area().isEmpty()) return Graphic::OnPopulateMesh(mesh);
  // A sliced image whose sprite has no border is drawn as a simple one. Slices fill the whole
  // area, so `preserveAspect` has no effect on them.
  if (m_type == ImageType::Sliced && m_sprite->hasBorder()) {
    NineSlice slice = m_sprite->Slice(area(), spritePixelsPerUnit());
    slice.fillCenter = m_fillCenter;
    mesh.AddNineSlice(slice, ToColor32(color()));
  } else {
    mesh.AddQuad(DrawingArea(), m_sprite->outerUv(), ToColor32(color()));
  }
}

void Image::Describe(ClassBuilder<Image>& type) {
  type.Property("sprite", &Image::sprite, &Image::SetSprite, kBoth)
      .Property("imageType", &Image::type, &Image::SetType, kBoth)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect, kBoth)
      .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter, kBoth);
}

void RawImage::SetNativeSize() {
  // A negative UV size mirrors the picture, hence the absolute value. A texture 256 wide with a UV
  // width of -0.5 gives 128.
  if (m_texture) ResizeTo(glm::round(m_texture->size() * glm::abs(m_uvRect.size())));
}

void RawImage::OnPopulateMesh(Geometry& mesh) {
  if (!area().isEmpty()) mesh.AddQuad(area(), m_uvRect, ToColor32(color()));
}

void RawImage::Describe(ClassBuilder<RawImage>& type) {
  type.Field("texture", &RawImage::m_texture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect, kBoth);
}

}  // namespace engine
