#pragma once

#include "toolkit/scene/paint/paint_surface.h"

namespace playpen {

/// A plain paint surface whose board is its object's main texture. It keeps stamps within a circle or a
/// rectangle, and can paint a texture that tiles.
class KXDrawingboard : public PaintSurface {
 public:
  bool IsCircleLimit = false;
  float CircleLimitRadius = 1;     ///< Around the centre, in texture coordinates.
  Vector2 LimitRange{0.9f, 0.9f};  ///< The share of the texture that the centred rectangle takes.
  int Linegap = 8;       ///< Steps of a line on the screen; pixels between the stamps of one on the board.
  int FillTileNum = 10;  ///< Cells along each side of the coverage grid.
  bool IsSeamless = false;

  KXDrawingboard() { ClearColor = engine::kWhite.WithAlpha(0); }

  /// Both are true when they stamped. A screen position is that of the main camera.
  bool DrawPoint(const engine::Ray& ray, const Color& color, Vector2 scale);
  bool DrawPoint(Vector3 screenPosition, const Color& color, Vector2 scale);
  /// Stamps from one step after `start` to one step beyond `end`, so that successive lines overlap.
  void DrawLine(Vector3 start, Vector3 end, const Color& color, Vector2 scale);

  bool IsFinishDraw(float passingRate) const { return m_coverage.Reaches(passingRate); }

  static void Describe(ClassBuilder<KXDrawingboard>& type);

 protected:
  // In board pixels from the top left.
  void RenderToTexture(Vector2 point, const Color& color, Vector2 scale) const { Stamp(point, color, scale); }
  void RenderToTexture(Vector2 start, Vector2 end, const Color& color, Vector2 scale) const;

 private:
  void Awake() override;
  Vector2 Limited(Vector2 uv) const;
};

}  // namespace playpen
