#pragma once

#include "engine/render/texture.h"
#include "engine/widgets/widget.h"

namespace engine {

/// Shows a whole texture, or nothing without one.
class TextureWidget : public Widget {
 public:
  Ref<Texture> mainTexture() const override { return m_texture; }
  void SetMainTexture(Ref<Texture> texture);

  /// Pixels at the left, bottom, right and top that keep their size while the rest stretches.
  Vector4 border() const { return m_border; }
  void SetBorder(Vector4 border);

  static void Describe(ClassBuilder<TextureWidget>& type);

 private:
  std::optional<Vector2> NativeSize() const override;
  Ref<Texture> BuildMesh(Geometry& mesh, float pixelsPerUnit) override;

  Ref<Texture> m_texture;
  Vector4 m_border;
};

}  // namespace engine
