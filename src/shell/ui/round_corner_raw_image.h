#pragma once

#include "engine/canvas/image.h"

namespace playpen {

class RoundCornerRawImage : public engine::RawImage {
 public:
  static constexpr int MinTriangleNum = 1;
  static constexpr int MaxTriangleNum = 20;

  /// As drawn, it is at most half the shorter side.
  float Radius() const { return m_radius; }
  void SetRadius(float radius) { SetIfChanged(m_radius, radius); }
  /// Triangles to a corner.
  int TriangleNum() const { return m_triangles; }
  void SetTriangleNum(int count);

  static void Describe(engine::ClassBuilder<RoundCornerRawImage>& type);

 protected:
  void OnPopulateMesh(engine::Geometry& mesh) override;

 private:
  void AddCorner(engine::Geometry& mesh, engine::Vector2 center, float radius, float firstDegrees) const;

  float m_radius = 10;
  int m_triangles = 10;
};

}  // namespace playpen
