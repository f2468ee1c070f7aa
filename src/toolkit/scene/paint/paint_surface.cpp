/*
 * Keeps a render target and stamps a tinted brush into it. The protected helpers form a chain: a
 * ray gives texture coordinates, these become board pixels, and a stamp is centred on such a
 * pixel. Awake makes both the board and the paint material, so before it, and again after
 * OnDestroy, stamping does nothing.
 */
#include "toolkit/scene/paint/paint_surface.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/graphics.h"

namespace playpen {

using engine::Material;
using engine::RenderTexture;

void PaintSurface::Awake() {
  mRenderTexture = New<RenderTexture>(TextureWith, TextureHeigth, kDepthBits);
  SetPaintBrushShader(PaintShader);
}

// Setting the board to null matters as much as releasing it, because the other methods take null
// as the sign that there is nothing to draw on.
void PaintSurface::OnDestroy() {
  if (mRenderTexture) mRenderTexture->Release();
  mRenderTexture = nullptr;
}

void PaintSurface::Clear() {
  ClearDrawRender();
  m_coverage.Clear();
}

void PaintSurface::ClearDrawRender() {
  if (mRenderTexture) Cover(mRenderTexture, ClearColor);
}

Ref<Material> PaintSurface::GetMaterial(const std::string& shader) const {
  const auto found = engine::Shader::Find(shader);
  return found ? New<Material>(found) : nullptr;
}

// Looks at all hits and not just the nearest, so an object in front does not shield this one, and
// one ray may give several coordinates.
std::vector<Vector2> PaintSurface::TextureCoordsHitBy(const engine::Ray& ray) const {
  std::vector<Vector2> coords;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
    const auto mesh = hit.collider.As<engine::MeshCollider>();
    if (mesh && !mesh->convex() && mesh->gameObject() == gameObject()) coords.push_back(hit.textureCoord);
  }
  return coords;
}

// Texture coordinates count up from the bottom and board pixels down from the top, hence the flip:
// (0.25, 0.75) on a 256 by 256 board is pixel (64, 64). Without a board the answer is the zero
// vector.
Vector2 PaintSurface::ToBoard(Vector2 uv) const {
  return mRenderTexture ? Vector2(uv.x, 1 - uv.y) * mRenderTexture->size() : Vector2();
}

void PaintSurface::Stamp(Vector2 boardPoint, const Color& color, Vector2 scale) const {
  if (!mRenderTexture || !PaintBrush || !m_paintMaterial) return;
  // A 32 pixel brush at scale 2 gives a half of 32, so the stamp is 64 pixels wide around the
  // point.
  const Vector2 half = PaintBrush->size() * scale / 2.f;
  m_paintMaterial->SetColor(color);
  engine::Graphics::DrawTexture(mRenderTexture, Rect::FromCorners(boardPoint - half, boardPoint + half),
                                PaintBrush, m_paintMaterial);
}

// If the shader is not found, the target keeps its old content.
void PaintSurface::Cover(const Ref<RenderTexture>& target, const Color& color) const {
  const auto cover = GetMaterial("KXShader/CoverDest");
  if (!cover) return;
  cover->SetColor(color);
  engine::Graphics::DrawTexture(target, engine::Graphics::AreaOf(target), m_noneTexture, cover);
}

void PaintSurface::Describe(ClassBuilder<PaintSurface>& type) {
  type.Field("TextureWith", &PaintSurface::TextureWith)
      .Field("TextureHeigth", &PaintSurface::TextureHeigth)
      .Field("PaintBrush", &PaintSurface::PaintBrush)
      .Field("PaintShader", &PaintSurface::PaintShader)
      .Field("ClearColor", &PaintSurface::ClearColor)
      .Field("mRenderTexture", &PaintSurface::mRenderTexture, kScript)
      .Property("PaintMaterial", &PaintSurface::PaintMaterial)
      .Method("Clear", &PaintSurface::Clear)
      .Method("ClearDrawRender", &PaintSurface::ClearDrawRender)
      .Method("SetPaintBrushShader", &PaintSurface::SetPaintBrushShader)
      .Method("GetMaterial", &PaintSurface::GetMaterial);
}

}  // namespace playpen
