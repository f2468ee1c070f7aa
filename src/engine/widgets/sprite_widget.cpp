/*
 * Looks up named pictures in an atlas and turns the chosen one into a widget's mesh. The sprite is
 * searched for by name whenever its size or mesh is wanted, so the widget holds no copy of it. The
 * setters mark the widget as changed, and the base class's Draw later calls BuildMesh.
 */
#include "engine/widgets/sprite_widget.h"

#include "engine/widgets/picture_mesh.h"

namespace engine {

void AtlasSprite::Describe(ClassBuilder<AtlasSprite>& type) {
  type.Field("name", &AtlasSprite::name)
      .Field("x", &AtlasSprite::x)
      .Field("y", &AtlasSprite::y)
      .Field("width", &AtlasSprite::width)
      .Field("height", &AtlasSprite::height)
      .Field("border", &AtlasSprite::border);
}

// Searches in list order, so the first of two sprites with the same name wins. The result is a
// copy.
std::optional<AtlasSprite> WidgetAtlas::GetSprite(std::string_view name) const {
  for (const AtlasSprite& sprite : sprites) {
    if (sprite.name == name) return sprite;
  }
  return std::nullopt;
}

Ref<WidgetAtlas> WidgetAtlas::From(const Ref<Object>& atlasOrTemplate) {
  const auto object = atlasOrTemplate.As<GameObject>();
  return object ? object->GetComponent<WidgetAtlas>() : atlasOrTemplate.As<WidgetAtlas>();
}

void WidgetAtlas::Describe(ClassBuilder<WidgetAtlas>& type) {
  type.Field("texture", &WidgetAtlas::texture)
      .Field("sprites", &WidgetAtlas::sprites)
      .Method("GetSprite", &WidgetAtlas::GetSprite);
}

void SpriteWidget::SetAtlas(Ref<WidgetAtlas> atlas) {
  // Must come before the move below, which empties `atlas`.
  m_atlasTemplate = atlas ? atlas->gameObject() : nullptr;
  m_atlas = std::move(atlas);
  MarkChanged();
}

void SpriteWidget::SetSpriteName(std::string name) {
  // Compared before the move replaces the old name; setting the same name again causes no rebuild.
  if (name != m_spriteName) MarkChanged();
  m_spriteName = std::move(name);
}

void SpriteWidget::SetSpriteType(SpriteWidgetType type) {
  m_type = type;
  MarkChanged();
}

std::optional<AtlasSprite> SpriteWidget::GetAtlasSprite() const {
  return m_atlas ? m_atlas->GetSprite(m_spriteName) : std::nullopt;
}

Ref<Texture> SpriteWidget::mainTexture() const {
  return m_atlas ? m_atlas->texture : nullptr;
}

// MakePixelPerfect takes its size from here; without a sprite it leaves the size alone.
std::optional<Vector2> SpriteWidget::NativeSize() const {
  const auto sprite = GetAtlasSprite();
  return sprite ? std::optional(Vector2(sprite->width, sprite->height)) : std::nullopt;
}

Ref<Texture> SpriteWidget::BuildMesh(Geometry& mesh, float) {
  const auto sprite = GetAtlasSprite();
  const Ref<Texture> texture = mainTexture();
  // A null texture makes Draw add nothing.
  if (!sprite || !texture) return nullptr;
  const Vector2 corner(sprite->x, sprite->y);
  const Rect pixels = Rect::FromCorners(corner, corner + Vector2(sprite->width, sprite->height));
  // A simple sprite passes a zero border even if the atlas defines one, so the border counts for
  // sliced sprites alone.
  const Vector4 border = m_type == SpriteWidgetType::Sliced ? sprite->border : Vector4();
  AddPicture(mesh, localRect(), pixels, border, texture->size());
  return texture;
}

void SpriteWidget::Describe(ClassBuilder<SpriteWidget>& type) {
  type.Property("atlas", &SpriteWidget::atlas, &SpriteWidget::SetAtlas, kSaved | kScript)
      .Property("spriteName", &SpriteWidget::spriteName, &SpriteWidget::SetSpriteName, kSaved | kScript)
      .Property("spriteType", &SpriteWidget::spriteType, &SpriteWidget::SetSpriteType, kSaved | kScript);
}

}  // namespace engine
