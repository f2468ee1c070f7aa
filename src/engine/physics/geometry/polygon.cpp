/*
 * Cuts an outline into small convex pieces and tests points against them. ConvexPieces first drops
 * needless corners and makes the winding counter-clockwise, then turns down outlines that cross
 * themselves, clips the rest into triangles and merges neighbours while the result stays convex.
 * The order matters, as the ear test and the edge matching both rely on counter-clockwise corners.
 */
#include "engine/physics/geometry/polygon.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::geometry {
namespace {

/// Detail below this share of an outline's extent is rounding noise.
constexpr float kRelativeTolerance = 1e-5f;

/// Positive when the way a, b, c turns left.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
  // Twice the triangle's signed area: (0,0), (1,0), (1,1) gives 1, and corners in a line give 0.
  return Cross(b - a, c - b);
}

Vector2 Corner(const Polygon& polygon, size_t index) {
  return polygon[index % polygon.size()];
}

Polygon TriangleAt(const Polygon& polygon, size_t index) {
  return {Corner(polygon, index + polygon.size() - 1), polygon[index], Corner(polygon, index + 1)};
}

bool IsNeedless(const Polygon& polygon, size_t index, float tolerance) {
  const Vector2 before = Corner(polygon, index + polygon.size() - 1);
  const Vector2 after = Corner(polygon, index + 1);
  const float span = glm::distance(before, after);
  // The turn is span times the corner's distance from the line, so this compares distances without
  // dividing. A tiny span marks a spike whose neighbours coincide and give no line.
  return span <= tolerance || std::abs(Turn(before, polygon[index], after)) <= tolerance * span;
}

float Extent(const Polygon& polygon) {
  float extent = 0;
  for (const Vector2& corner : polygon) extent = std::max(extent, glm::distance(corner, polygon.front()));
  return extent;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const auto opposite = [](float x, float y) { return (x < 0 && y > 0) || (x > 0 && y < 0); };
  return opposite(Turn(a, b, c), Turn(a, b, d)) && opposite(Turn(c, d, a), Turn(c, d, b));
}

bool CrossesItself(const Polygon& polygon) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    // Starts two on, as neighbouring edges share a corner. The last edge is still paired with the
    // first, but their shared corner gives a turn of 0, which is no crossing.
    for (size_t j = i + 2; j < polygon.size(); ++j) {
      if (SegmentsCross(polygon[i], polygon[i + 1], polygon[j], Corner(polygon, j + 1))) return true;
    }
  }
  return false;
}

bool IsConvex(const Polygon& polygon) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    if (Turn(polygon[i], Corner(polygon, i + 1), Corner(polygon, i + 2)) < 0) return false;
  }
  return true;
}

bool IsEar(const Polygon& polygon, const Polygon& triangle) {
  if (SignedArea(triangle) <= 0) return false;
  return std::none_of(polygon.begin(), polygon.end(), [&](Vector2 corner) {
    // Skips the triangle's own corners by value, since ConvexContains counts the boundary as
    // inside and no ear would pass.
    return std::find(triangle.begin(), triangle.end(), corner) == triangle.end() &&
           ConvexContains(triangle, corner);
  });
}

/// Clips ears until a triangle is left; empty when the outline runs out of ears.
std::vector<Polygon> Triangulate(Polygon rest) {
  std::vector<Polygon> triangles;
  size_t index = 0;
  size_t misses = 0;
  while (rest.size() > 3) {
    // A cut resets the count, so this many misses mean that a full round found no ear.
    if (misses > rest.size()) return {};
    Polygon triangle = TriangleAt(rest, index);
    if (IsEar(rest, triangle)) {
      triangles.push_back(std::move(triangle));
      rest.erase(rest.begin() + index);
      misses = 0;
    } else {
      ++index;
      ++misses;
    }
    index %= rest.size();
  }
  if (SignedArea(rest) > 0) triangles.push_back(std::move(rest));
  return triangles;
}

/// The piece grown by a triangle that shares an edge with it, if that leaves a valid piece.
std::optional<Polygon> Joined(const Polygon& piece, const Polygon& triangle) {
  if (piece.size() >= kMaxPieceCorners) return std::nullopt;
  for (size_t i = 0; i < piece.size(); ++i) {
    for (size_t j = 0; j < triangle.size(); ++j) {
      // Two counter-clockwise neighbours run their common edge in opposite directions. Piece
      // (0,0), (1,0), (1,1) meets triangle (0,0), (1,1), (0,1) at i = 2, j = 0; then (0,1) goes in
      // at the end and makes a square.
      if (piece[i] != Corner(triangle, j + 1) || Corner(piece, i + 1) != triangle[j]) continue;
      Polygon joined = piece;
      joined.insert(joined.begin() + i + 1, Corner(triangle, j + 2));
      if (IsConvex(joined)) return joined;
    }
  }
  return std::nullopt;
}

void AddTriangle(std::vector<Polygon>& pieces, const Polygon& triangle) {
  for (Polygon& piece : pieces) {
    if (auto joined = Joined(piece, triangle)) {
      piece = std::move(*joined);
      return;
    }
  }
  pieces.push_back(triangle);
}

}  // namespace

float SignedArea(const Polygon& polygon) {
  float doubled = 0;
  // A fan from the first corner; parts outside a concave outline count negative and cancel out.
  for (size_t i = 2; i < polygon.size(); ++i) doubled += Turn(polygon[0], polygon[i - 1], polygon[i]);
  return doubled / 2;
}

Polygon Simplified(Polygon polygon, float tolerance) {
  if (!std::isfinite(SignedArea(polygon))) return {};
  for (bool changed = true; changed;) {
    changed = false;
    // Runs backwards so that an erase leaves the indices still to come alone. The outer loop
    // repeats because a removal changes the line that the neighbours are measured against.
    for (size_t i = polygon.size(); i-- > 0 && polygon.size() >= 3;) {
      if (!IsNeedless(polygon, i, tolerance)) continue;
      polygon.erase(polygon.begin() + i);
      changed = true;
    }
  }
  if (polygon.size() < 3) return {};
  if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

std::vector<Polygon> ConvexPieces(const Polygon& outline) {
  const Polygon polygon = Simplified(outline, Extent(outline) * kRelativeTolerance);
  if (polygon.empty() || CrossesItself(polygon)) return {};
  std::vector<Polygon> pieces;
  for (const Polygon& triangle : Triangulate(polygon)) AddTriangle(pieces, triangle);
  return pieces;
}

bool ConvexContains(const Polygon& convex, Vector2 point) {
  bool left = false;
  bool right = false;
  for (size_t i = 0; i < convex.size(); ++i) {
    const float turn = Turn(convex[i], Corner(convex, i + 1), point);
    left = left || turn > 0;
    right = right || turn < 0;
  }
  // Inside, the turns that are not 0 share one sign; outside, both signs occur. An edge through
  // the point adds neither, which lets the boundary count.
  return left != right;
}

}  // namespace engine::geometry
