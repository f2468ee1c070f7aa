#pragma once

#include "engine/physics/collider_2d.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/vocabulary.h"

// Cuts flat convex things in two along an infinite line, all in the local space of what is cut. The first
// side lies below the line, the second on or above it. What cannot be cut throws.

namespace playpen {

namespace ShapeCutter {

/// Points around a polygon's boundary.
using Shape = std::vector<Vector2>;

/// y = a x + b. A vertical line becomes a very steep one.
struct InfiniteLine {
  InfiniteLine(Vector2 segmentRepresentationStart, Vector2 segmentRepresentationEnd);

  bool PointBelowLine(Vector2 point) const { return point.y < a * point.x + b; }
  bool IntersectsWithSegment(Vector2 start, Vector2 end) const {
    return PointBelowLine(start) != PointBelowLine(end);
  }
  /// Nothing for a parallel line.
  std::optional<Vector2> IntersectionWithOtherLine(const InfiniteLine& other) const;

  float a = 0;
  float b = 0;
};

struct CutResult {
  Shape firstSidePoints;
  Shape secondSidePoints;
};

CutResult CutShapeIntoTwo(Vector2 lineStart, Vector2 lineEnd, const Shape& shape);

}  // namespace ShapeCutter

namespace ColliderPathsCreator {

inline constexpr int circleColliderSides = 64;

/// Without the collider's offset. An edge collider has none.
std::vector<ShapeCutter::Shape> GetPolygonColliderPathsFrom(const Ref<engine::Collider2D>& collider);

}  // namespace ColliderPathsCreator

/// A polygon collider that is yet to be built.
struct PolygonColliderParametersRepresentation {
  /// Copies all but the paths.
  void CopyParametersFrom(const engine::Collider2D& collider);
  void PasteTo(engine::PolygonCollider2D& collider) const;

  std::vector<ShapeCutter::Shape> paths;
  Vector2 offset;
  bool isTrigger = false;
  Ref<engine::PhysicsMaterial2D> sharedMaterial;
  bool usedByEffector = false;
  bool enabled = true;
};

using ColliderRepresentations = std::vector<PolygonColliderParametersRepresentation>;

namespace FlatConvexCollidersCutter {

/// Every piece of every path is a collider of its own.
struct CutResult {
  bool DidNotCut() const {
    return firstSideColliderRepresentations.empty() || secondSideColliderRepresentations.empty();
  }

  ColliderRepresentations firstSideColliderRepresentations;
  ColliderRepresentations secondSideColliderRepresentations;
};

CutResult Cut(Vector2 lineStart, Vector2 lineEnd, const std::vector<Ref<engine::Collider2D>>& colliders);

}  // namespace FlatConvexCollidersCutter

namespace FlatConvexPolygonMeshCutter {

struct CutResult {
  bool DidNotCut() const { return !firstSideMesh || !secondSideMesh; }

  Ref<engine::Mesh> firstSideMesh;
  Ref<engine::Mesh> secondSideMesh;
};

/// The mesh's vertices must run around its boundary, as those of the halves do. The texture stays in place.
CutResult Cut(Vector2 lineStart, Vector2 lineEnd, const engine::Mesh& mesh);

}  // namespace FlatConvexPolygonMeshCutter

namespace SpriteMeshConstructor {

/// A quad over the sprite's bounds that shows the whole texture.
Ref<engine::Mesh> ConstructFromRendererBounds(const engine::SpriteRenderer& renderer);

}  // namespace SpriteMeshConstructor
}  // namespace playpen
