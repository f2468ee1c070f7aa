#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine::geometry {

/// The corners of a closed outline, in order.
using Polygon = std::vector<Vector2>;

/// The most corners that a piece of `ConvexPieces` has.
inline constexpr size_t kMaxPieceCorners = 8;

inline float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

/// Positive when the corners run counter-clockwise.
float SignedArea(const Polygon& polygon);

/// The outline run counter-clockwise, without the corners that lie within `tolerance` of the line
/// through their neighbours. Empty when no area is left or a corner is not finite.
Polygon Simplified(Polygon polygon, float tolerance);

/// Covers an outline with counter-clockwise convex pieces. Empty when the outline has no area,
/// crosses itself or has a corner that is not finite.
std::vector<Polygon> ConvexPieces(const Polygon& outline);

/// Whether the point lies in a convex polygon of either winding, its boundary included.
bool ConvexContains(const Polygon& convex, Vector2 point);

}  // namespace engine::geometry
