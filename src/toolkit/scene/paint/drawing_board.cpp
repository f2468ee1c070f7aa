/*
 * Stamps a brush on a board where rays hit it, after pulling each hit inside a circle or a
 * rectangle. `DrawLine` and the screen position overload lead to the ray version of `DrawPoint`,
 * which limits, stamps and marks coverage. The two-point `RenderToTexture` passes its points
 * straight to `Stamp` and does neither limiting nor marking.
 */
#include "toolkit/scene/paint/drawing_board.h"

#include "engine/asset/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace playpen {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
/// How far a stamp stays inside the limiting rectangle.
constexpr float kInset = 0.01f;

}  // namespace

void KXDrawingboard::Awake() {
  m_noneTexture = engine::Resources::Load<engine::Texture>("Textures/none_texture");
  if (!PaintBrush) PaintBrush = m_noneTexture;
  m_coverage = CoverageGrid(FillTileNum, FillTileNum);
  PaintSurface::Awake();
  if (const auto renderer = GetComponent<engine::Renderer>())
    renderer->material()->SetMainTexture(mRenderTexture);
}

Vector2 KXDrawingboard::Limited(Vector2 uv) const {
  if (IsCircleLimit) {
    const bool isOutside = glm::distance(uv, kCentre) > CircleLimitRadius;
    // With a radius of 0.5, a hit at (1.5, 0.5) moves to (1, 0.5).
    return isOutside ? kCentre + engine::Normalized(uv - kCentre) * CircleLimitRadius : uv;
  }
  const Vector2 reach = LimitRange / 2.f - kInset;
  // A range of 1 leaves 0.01 to 0.99 on that axis.
  return glm::clamp(uv, kCentre - reach, kCentre + reach);
}

bool KXDrawingboard::DrawPoint(const engine::Ray& ray, const Color& color, Vector2 scale) {
  const auto hits = TextureCoordsHitBy(ray);
  const int neighbours = IsSeamless ? 1 : 0;
  for (const Vector2& hit : hits) {
    const Vector2 uv = Limited(hit);
    // When seamless, the stamp is repeated one board away in all eight directions, so a brush over
    // one edge continues at the opposite one: 0.98 is also drawn at -0.02.
    for (int x = -neighbours; x <= neighbours; ++x) {
      for (int y = -neighbours; y <= neighbours; ++y)
        RenderToTexture(ToBoard(uv + Vector2(x, y)), color, scale);
    }
    m_coverage.Mark(uv);
  }
  return !hits.empty();
}

bool KXDrawingboard::DrawPoint(Vector3 screenPosition, const Color& color, Vector2 scale) {
  return DrawPoint(engine::Camera::main()->ScreenPointToRay(screenPosition), color, scale);
}

void KXDrawingboard::DrawLine(Vector3 start, Vector3 end, const Color& color, Vector2 scale) {
  if (Linegap < 1) return;
  // A `Linegap` of 4 draws at 0.25, 0.5, 0.75, 1 and 1.25 of the way; the start itself is left
  // out.
  for (int step = 1; step <= Linegap + 1; ++step) {
    DrawPoint(engine::LerpUnclamped(start, end, static_cast<float>(step) / Linegap), color, scale);
  }
}

void KXDrawingboard::RenderToTexture(Vector2 start, Vector2 end, const Color& color, Vector2 scale) const {
  const Vector2 direction = engine::Normalized(end - start);
  const float length = glm::distance(start, end);
  // Here `Linegap` is a distance rather than a count, and the minimum of 1 keeps the loop moving.
  for (int along = 0; along <= length; along += std::max(Linegap, 1)) {
    Stamp(start + direction * static_cast<float>(along), color, scale);
  }
}

void KXDrawingboard::Describe(ClassBuilder<KXDrawingboard>& type) {
  type.Field("IsCircleLimit", &KXDrawingboard::IsCircleLimit, kSaved)
      .Field("CircleLimitRadius", &KXDrawingboard::CircleLimitRadius, kSaved)
      .Field("LimitRange", &KXDrawingboard::LimitRange, kSaved)
      .Field("Linegap", &KXDrawingboard::Linegap, kSaved)
      .Field("FillTileNum", &KXDrawingboard::FillTileNum, kSaved)
      .Field("IsSeamless", &KXDrawingboard::IsSeamless, kSaved);
}

}  // namespace playpen
