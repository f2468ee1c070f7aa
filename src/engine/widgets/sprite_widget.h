#pragma once

#include "engine/render/texture.h"
#include "engine/widgets/widget.h"

namespace engine {

/// One named picture of an atlas, in pixels from the texture's bottom left.
struct AtlasSprite {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vector4 border;  ///< Left, bottom, right, top.

  static void Describe(ClassBuilder<AtlasSprite>& type);
};

/// Named pictures on one texture. It is the component of a template, which the packer makes from a folder.
class WidgetAtlas : public Component {
 public:
  Ref<Texture> texture;
  std::vector<AtlasSprite> sprites;

  std::optional<AtlasSprite> GetSprite(std::string_view name) const;

  /// The atlas itself, or that of a template; nothing for anything else.
  static Ref<WidgetAtlas> From(const Ref<Object>& atlasOrTemplate);

  static void Describe(ClassBuilder<WidgetAtlas>& type);
};

enum class SpriteWidgetType { Simple, Sliced };

/// Shows one picture of an atlas, or nothing while the atlas or the name is missing.
class SpriteWidget : public Widget {
 public:
  const Ref<WidgetAtlas>& atlas() const { return m_atlas; }
  void SetAtlas(Ref<WidgetAtlas> atlas);
  const std::string& spriteName() const { return m_spriteName; }
  void SetSpriteName(std::string name);
  SpriteWidgetType spriteType() const { return m_type; }
  void SetSpriteType(SpriteWidgetType type);

  std::optional<AtlasSprite> GetAtlasSprite() const;
  Ref<Texture> mainTexture() const override;

  static void Describe(ClassBuilder<SpriteWidget>& type);

 private:
  std::optional<Vector2> NativeSize() const override;
  Ref<Texture> BuildMesh(Geometry& mesh, float pixelsPerUnit) override;

  Ref<WidgetAtlas> m_atlas;
  Ref<GameObject> m_atlasTemplate;  ///< Keeps the atlas loaded.
  std::string m_spriteName;
  SpriteWidgetType m_type = SpriteWidgetType::Simple;
};

}  // namespace engine
