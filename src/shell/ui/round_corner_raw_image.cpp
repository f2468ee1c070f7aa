/*
 * Draws a textured rectangle with rounded corners out of a full-height middle column, two side
 * strips and four corner fans that meet without overlapping. OnPopulateMesh lays down positions
 * first, and one last pass then gives each vertex its texture coordinate and colour.
 */
#include "shell/ui/round_corner_raw_image.h"

#include <algorithm>
#include <cmath>

namespace playpen {

using engine::Rect;
using engine::Vector2;

void RoundCornerRawImage::SetTriangleNum(int count) {
  SetIfChanged(m_triangles, std::clamp(count, MinTriangleNum, MaxTriangleNum));
}

void RoundCornerRawImage::OnPopulateMesh(engine::Geometry& mesh) {
  const Rect outer = area();
  if (outer.isEmpty()) return;
  // A 100 by 40 area with a radius of 30 gets 20, which leaves the side strips no height; a
  // negative radius gives square corners.
  const float radius = std::max(0.f, std::min({m_radius, outer.width / 2, outer.height / 2}));
  const Rect inner = Rect::FromCorners(outer.min() + radius, outer.max() - radius);

  mesh.AddQuad({inner.x, outer.y, inner.width, outer.height});
  mesh.AddQuad({outer.x, inner.y, radius, inner.height});
  mesh.AddQuad({inner.xMax(), inner.y, radius, inner.height});
  // Angles run from the x axis towards the y axis, so the corner at both maxima covers 0 to 90
  // degrees.
  AddCorner(mesh, inner.max(), radius, 0);
  AddCorner(mesh, {inner.x, inner.yMax()}, radius, 90);
  AddCorner(mesh, inner.min(), radius, 180);
  AddCorner(mesh, {inner.xMax(), inner.y}, radius, 270);

  for (engine::Vertex& vertex : mesh.vertices) {
    // Coordinates follow the position within the whole rectangle, so the corners cut the picture
    // off and do not squeeze it.
    vertex.uv = uvRect().min() + (Vector2(vertex.position) - outer.min()) / outer.size() * uvRect().size();
    vertex.color = ToColor32(color());
  }
}

void RoundCornerRawImage::AddCorner(engine::Geometry& mesh, Vector2 center, float radius,
                                    float firstDegrees) const {
  const std::uint32_t hub = mesh.AddVertex({{center, 0}});
  // One more rim point than triangles: 10 triangles take 11 points, 9 degrees apart.
  for (int step = 0; step <= m_triangles; ++step) {
    const float angle = (firstDegrees + 90.f * step / m_triangles) * engine::kDegreesToRadians;
    const std::uint32_t rim =
        mesh.AddVertex({{center + radius * Vector2(std::cos(angle), std::sin(angle)), 0}});
    if (step > 0) mesh.AddTriangle(hub, rim, rim - 1);
  }
}

void RoundCornerRawImage::Describe(engine::ClassBuilder<RoundCornerRawImage>& type) {
  type.Property("Radius", &RoundCornerRawImage::Radius, &RoundCornerRawImage::SetRadius, engine::kSaved)
      .Property("TriangleNum", &RoundCornerRawImage::TriangleNum, &RoundCornerRawImage::SetTriangleNum,
                engine::kSaved);
}

}  // namespace playpen
