/*
 * Stretches a whole texture over the widget's rectangle, with the border passed on to the mesh
 * builder; the setters mark the widget as changed so that Draw builds it anew.
 */
#include "engine/widgets/texture_widget.h"

#include "engine/widgets/picture_mesh.h"

namespace engine {

void TextureWidget::SetMainTexture(Ref<Texture> texture) {
  m_texture = std::move(texture);
  MarkChanged();
}

void TextureWidget::SetBorder(Vector4 border) {
  m_border = border;
  MarkChanged();
}

std::optional<Vector2> TextureWidget::NativeSize() const {
  return m_texture ? std::optional(m_texture->size()) : std::nullopt;
}

Ref<Texture> TextureWidget::BuildMesh(Geometry& mesh, float) {
  // The source area runs from the origin to the texture's full size. Without a texture the mesh
  // stays empty and the null result makes Draw skip the widget.
  if (m_texture)
    AddPicture(mesh, localRect(), Rect::FromCorners({}, m_texture->size()), m_border, m_texture->size());
  return m_texture;
}

void TextureWidget::Describe(ClassBuilder<TextureWidget>& type) {
  type.Property("mainTexture", &TextureWidget::mainTexture, &TextureWidget::SetMainTexture, kSaved | kScript)
      .Property("border", &TextureWidget::border, &TextureWidget::SetBorder, kSaved | kScript);
}

}  // namespace engine
