/*
 * Checks that ConvexPieces cuts outlines into small convex polygons of the same total area, and
 * that it returns nothing for outlines it cannot fill.
 */
#include "engine/physics/geometry/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {

// Even corners lie on the outer radius and odd ones on the inner, counter-clockwise from angle 0.
// Equal radii give a regular polygon.
Polygon Star(int points, float inner, float outer) {
  Polygon star;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = kPi * i / points;
    star.push_back(Vector2(std::cos(angle), std::sin(angle)) * (i % 2 ? inner : outer));
  }
  return star;
}

TEST(ConvexPieces, CoverTheOutlineExactlyWithSmallConvexPieces) {
  const Polygon outlines[] = {
      {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}},                  // A clockwise L.
      {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},          // Needless corners.
      {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // A cup.
      Star(32, 1, 1),
      Star(12, 100, 300),
      Star(5, 0.001f, 0.003f),
  };
  for (const Polygon& outline : outlines) {
    float area = 0;
    for (const Polygon& piece : ConvexPieces(outline)) {
      EXPECT_LE(piece.size(), kMaxPieceCorners);
      EXPECT_TRUE(
          std::all_of(piece.begin(), piece.end(), [&](Vector2 p) { return ConvexContains(piece, p); }));
      // The sum must be positive even for the clockwise L.
      area += SignedArea(piece);
    }
    // Gaps lower the ratio and overlaps raise it. A ratio also suits the smallest star, whose area
    // is only about 9e-6.
    EXPECT_NEAR(area / std::abs(SignedArea(outline)), 1, 1e-4);
  }
}

TEST(ConvexPieces, RefuseOutlinesWithoutAnInside) {
  // The fifth outline crosses itself at x = 1 but has a signed area of -1.5, so testing for zero
  // area would not catch it.
  const Polygon outlines[] = {
      {},
      {{0, 0}, {1, 1}},
      {{1, 1}, {1, 1}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
      {{0, 0}, {3, 2}, {3, 0}, {0, 1}},
      {{0, 0}, {1, 0}, {NAN, 1}},
      {{0, 0}, {1, 0}, {1, INFINITY}},
  };
  for (const Polygon& outline : outlines) EXPECT_TRUE(ConvexPieces(outline).empty());
}

}  // namespace
}  // namespace engine::geometry
