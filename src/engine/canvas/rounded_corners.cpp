/*
 * Cuts a mesh of triangles to a rectangle with rounded corners whose arcs fade out softly.
 * `RoundedShape` builds the solid outline and the fading strips, and `RoundCorners` clips every
 * triangle to each of them and writes the pieces back as fans. Cut vertices get interpolated
 * texture coordinates and colours, so the picture keeps its place. The clipping relies on outlines
 * that are convex and clockwise.
 */
#include "engine/canvas/rounded_corners.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSegmentsPerCorner = 12;
constexpr float kSoftEdge = 1;          // Units over which a rounded edge fades out.
constexpr float kShortestEdge = 1e-2f;  // A shorter one has no direction to speak of.

using Outline = std::vector<Vector2>;  // Convex and clockwise.
using Polygon = std::vector<Vertex>;

/// The solid part of the shape, and the strips along its arcs that fade from it to nothing.
struct Shape {
  struct Strip {
    Outline outline;
    Vector2 center;
    float radius;
  };

  Outline solid;
  std::vector<Strip> strips;
};

Vector2 Direction(float degrees) {
  return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

/// The fading strips lie outside the arc, so the solid outline stays convex and straight edges stay hard.
void AddCorner(Shape& shape, Vector2 center, float radius, float firstAngle) {
  Vector2 last;
  for (int step = 0; step <= kSegmentsPerCorner; ++step) {
    // Turns clockwise by 7.5 degrees a step; both ends of the quarter circle are included, which
    // makes 13 points.
    const Vector2 outwards = Direction(firstAngle - 90.f * step / kSegmentsPerCorner);
    shape.solid.push_back(center + outwards * radius);
    if (step > 0) {
      const float reach = radius + kSoftEdge;
      // Inner, outer, outer, inner: this order is clockwise, as `KeepRightOf` needs.
      const Outline strip = {center + last * radius, center + last * reach, center + outwards * reach,
                             center + outwards * radius};
      shape.strips.push_back({strip, center, radius});
    }
    last = outwards;
  }
}

Shape RoundedShape(const Rect& area, Vector4 radii) {
  // Top left, top right, bottom right, bottom left, which is also the order of `radii`. The first
  // angles are 180, 90, 0 and -90, so each arc begins in the direction where the last one ended.
  constexpr Vector2 kCorners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  const Vector2 half = area.size() / 2.f;
  Shape shape;
  for (int i = 0; i < 4; ++i) {
    // At most half of the shorter side: in an area of 100 by 40, a radius of 30 becomes 20.
    const float radius = std::min({radii[i], half.x, half.y});
    // A radius within the width of the fade leaves a plain, hard corner.
    if (radius > kSoftEdge) {
      AddCorner(shape, area.center() + kCorners[i] * (half - radius), radius, 180.f - 90.f * i);
    } else {
      shape.solid.push_back(area.center() + kCorners[i] * half);
    }
  }
  return shape;
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t),
          ToColor32(Lerp(ToColor(a.color), ToColor(b.color), t))};
}

/// Keeps the part of the polygon to the right of the line.
Polygon KeepRightOf(const Polygon& polygon, Vector2 from, Vector2 to) {
  // The direction turned clockwise: a line going up, (0, 1), gives (1, 0). It is not normalised,
  // as only signs and ratios of depths are used.
  const Vector2 inwards(to.y - from.y, from.x - to.x);
  const auto depth = [&](const Vertex& vertex) { return glm::dot(Vector2(vertex.position) - from, inwards); };
  Polygon kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& here = polygon[i];
    const Vertex& next = polygon[(i + 1) % polygon.size()];
    if (depth(here) >= 0) kept.push_back(here);
    // Adds a point only where the edge truly crosses; a vertex on the line has depth 0 and was
    // kept already. Depths of 3 and -1 cut at 3 / 4 of the way.
    if (depth(here) * depth(next) < 0)
      kept.push_back(Between(here, next, depth(here) / (depth(here) - depth(next))));
  }
  return kept;
}

Polygon Clip(Polygon polygon, const Outline& outline) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2 next = outline[(i + 1) % outline.size()];
    // Arcs that meet at half a side share a point, and the edge between them has no usable
    // direction.
    if (glm::distance(outline[i], next) > kShortestEdge) polygon = KeepRightOf(polygon, outline[i], next);
  }
  return polygon;
}

void AddFan(Geometry& mesh, const Polygon& polygon) {
  const std::uint32_t first = mesh.vertices.size();
  for (const Vertex& vertex : polygon) mesh.AddVertex(vertex);
  // A fan suffices since a triangle clipped to a convex outline stays convex. Four vertices give
  // (0, 1, 2) and (0, 2, 3); an empty polygon gives nothing.
  for (std::uint32_t i = 2; i < polygon.size(); ++i) mesh.AddTriangle(first, first + i - 1, first + i);
}

}  // namespace

void RoundCorners(Geometry& mesh, const Rect& area, Vector4 radii) {
  // An empty area leaves the mesh untouched.
  if (area.isEmpty()) return;
  const Shape shape = RoundedShape(area, radii);
  // Takes the old triangles out, so that the pieces can be added to the emptied mesh while these
  // are read.
  const Geometry whole = std::exchange(mesh, {});
  for (std::size_t i = 0; i < whole.indices.size(); i += 3) {
    const Polygon triangle = {whole.vertices[whole.indices[i]], whole.vertices[whole.indices[i + 1]],
                              whole.vertices[whole.indices[i + 2]]};
    AddFan(mesh, Clip(triangle, shape.solid));
    for (const Shape::Strip& strip : shape.strips) {
      Polygon piece = Clip(triangle, strip.outline);
      for (Vertex& vertex : piece) {
        // 0 on the arc and 1 at the outer rim, so halfway out half of the alpha is left. The
        // strip's inner edge is a chord that dips inside the circle; the clamp keeps its alpha
        // from rising above the original.
        const float outside = glm::distance(Vector2(vertex.position), strip.center) - strip.radius;
        vertex.color.a *= Clamp01(1 - outside / kSoftEdge);
      }
      AddFan(mesh, piece);
    }
  }
}

void RoundedCorners::SetRadius(float radius) {
  // Stored as given, with no comparison, so setting the same radius refreshes again.
  m_radius = radius;
  Refresh();
}

void RoundedCorners::Describe(ClassBuilder<RoundedCorners>& type) {
  type.Property("radius", &RoundedCorners::radius, &RoundedCorners::SetRadius, kSaved | kScript);
}

void IndependentRoundedCorners::SetRadii(Vector4 radii) {
  m_radii = radii;
  Refresh();
}

void IndependentRoundedCorners::Describe(ClassBuilder<IndependentRoundedCorners>& type) {
  type.Property("radii", &IndependentRoundedCorners::radii, &IndependentRoundedCorners::SetRadii,
                kSaved | kScript);
}

}  // namespace engine
