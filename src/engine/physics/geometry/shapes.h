#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/geometry/polygon.h"

/// Shapes as plain values with every scale applied, and the rays that are cast at them.
namespace engine::geometry {

/// May be flat along one axis.
struct Box {
  Vector3 center;
  Quaternion rotation;
  Vector3 halfSize;
};

struct Sphere {
  Vector3 center;
  float radius = 0;
};

struct Triangles {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  ///< Three for each triangle, all within `vertices`.
  bool convex = false;       ///< Bodies meet the hull of the vertices.
};

struct Circle {
  Vector2 center;
  float radius = 0;
};

/// An area made of convex pieces.
struct Region {
  std::vector<Polygon> pieces;
};

/// An open line.
struct Chain {
  std::vector<Vector2> points;
};

/// `std::monostate` is a collider that has nothing to be hit.
using Shape = std::variant<std::monostate, Box, Sphere, Triangles, Circle, Region, Chain>;

/// Nothing for a shape without a point.
std::optional<Bounds> BoundsOf(const Shape& shape);

struct ShapeHit {
  float distance = 0;
  Vector3 normal;
  int triangle = -1;  ///< For `Triangles`: the one that was hit.
  Vector3 weights;    ///< For `Triangles`: the share of each of its corners in the point.
};

/// Where a ray first meets a shape. `direction` has length 1; for 2D shapes it may also be zero, and
/// z is not used. A ray that starts inside a box or sphere misses it, and one that starts inside a
/// 2D shape hits it at once. Triangles are hit from both sides.
std::optional<ShapeHit> CastRay(const Shape& shape, Vector3 origin, Vector3 direction);

}  // namespace engine::geometry
