#pragma once

#include "engine/render/material.h"
#include "toolkit/scene/paint/coverage.h"

namespace playpen {

/// A mesh that can be painted on: a brush is stamped into a render target, the board, where a ray meets the
/// object's own mesh collider.
class PaintSurface : public Component {
 public:
  // The board's size in pixels, read once when the component wakes.
  int TextureWith = 256;
  int TextureHeigth = 256;
  Ref<engine::Texture> PaintBrush;
  std::string PaintShader = "KXShader/Draw Texture";
  Color ClearColor = engine::kClear;
  Ref<engine::RenderTexture> mRenderTexture;

  /// Clears the board and forgets what has been covered.
  void Clear();
  /// Clears only the board.
  void ClearDrawRender();

  void SetPaintBrushShader(const std::string& shader) { m_paintMaterial = GetMaterial(shader); }
  const Ref<engine::Material>& PaintMaterial() const { return m_paintMaterial; }

  /// A material with the shader of that name, or nothing.
  virtual Ref<engine::Material> GetMaterial(const std::string& shader) const;

  static void Describe(ClassBuilder<PaintSurface>& type);

 protected:
  static constexpr int kDepthBits = 16;

  /// Makes the board and the paint material.
  void Awake() override;

  /// Where the ray meets this object's non-convex mesh colliders.
  std::vector<Vector2> TextureCoordsHitBy(const engine::Ray& ray) const;
  /// In board pixels from the top left.
  Vector2 ToBoard(Vector2 uv) const;
  /// Does nothing without a board, a brush or a paint material.
  void Stamp(Vector2 boardPoint, const Color& color, Vector2 scale) const;
  /// Replaces everything in the target with one colour.
  void Cover(const Ref<engine::RenderTexture>& target, const Color& color) const;

  Ref<engine::Texture> m_noneTexture;
  CoverageGrid m_coverage;

 private:
  void Start() override { Clear(); }
  void OnDestroy() override;

  Ref<engine::Material> m_paintMaterial;
};

}  // namespace playpen
