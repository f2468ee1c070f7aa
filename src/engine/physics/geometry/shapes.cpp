/*
 * Finds where a ray first meets a shape, and the bounds around a shape. CastRay and BoundsOf visit
 * the variant: the first picks the Cast overload for the kind, the second lets a BoundsBuilder
 * gather the extent. Meshes, regions and chains are cast at part by part, with KeepNearer holding
 * the best hit so far.
 */
#include "engine/physics/geometry/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {
namespace {

using Result = std::optional<ShapeHit>;

/// Triangles overlap by this share of their size, so that no ray slips between two neighbours.
constexpr float kSeam = 1e-5f;

void KeepNearer(Result& nearest, const Result& hit) {
  if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
}

Vector3 Facing(Vector3 normal, Vector3 direction) {
  return glm::normalize(glm::dot(normal, direction) > 0 ? -normal : normal);
}

Result Cast(std::monostate, Vector3, Vector3) {
  return std::nullopt;
}

bool HasSurface(const Box& box) {
  // One flat axis leaves a plate, which can be hit; two leave a line.
  return (box.halfSize.x > 0) + (box.halfSize.y > 0) + (box.halfSize.z > 0) >= 2;
}

Result Cast(const Box& box, Vector3 origin, Vector3 direction) {
  if (!HasSurface(box)) return std::nullopt;
  // The ray is turned into the box's space, where the faces lie across the axes. A rotation keeps
  // lengths, so the distances hold in the world too.
  const Quaternion toBox = Inverse(box.rotation);
  const Vector3 from = toBox * (origin - box.center);
  const Vector3 along = toBox * direction;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  Vector3 normal(0);
  for (int axis = 0; axis < 3; ++axis) {
    if (along[axis] == 0) {
      // The ray does not move along this axis, so it has to start between the two faces; the
      // negated test also turns down NaN.
      if (!(std::abs(from[axis]) <= box.halfSize[axis])) return std::nullopt;
      continue;
    }
    const float side = along[axis] > 0 ? -1 : 1;
    const float front = (side * box.halfSize[axis] - from[axis]) / along[axis];
    const float back = (-side * box.halfSize[axis] - from[axis]) / along[axis];
    if (std::isnan(front)) return std::nullopt;
    // The ray is in the box once it has passed the last of the front faces, and that face gives
    // the normal. With half size 1, from (-3,0,0) along x, front is 2 and back 4: a hit at 2 with
    // normal (-1,0,0).
    if (front > enter) {
      enter = front;
      normal = Vector3(0);
      normal[axis] = side;
    }
    leave = std::min(leave, back);
  }
  // A negative entry means a start inside or a box behind.
  if (enter < 0 || enter > leave) return std::nullopt;
  return ShapeHit{enter, box.rotation * normal};
}

Result Cast(const Sphere& sphere, Vector3 origin, Vector3 direction) {
  const Vector3 toCenter = sphere.center - origin;
  const float closest = glm::dot(toCenter, direction);
  const Vector3 miss = toCenter - closest * direction;
  // Pythagoras: with radius 5, a center 10 ahead and 3 aside gives 25 - 9 = 16, so the ray enters
  // at 10 - 4 = 6.
  const float halfChordSquared = sphere.radius * sphere.radius - glm::dot(miss, miss);
  if (!(sphere.radius > 0 && halfChordSquared >= 0)) return std::nullopt;
  const float distance = closest - std::sqrt(halfChordSquared);
  if (distance < 0) return std::nullopt;
  return ShapeHit{distance, (direction * distance - toCenter) / sphere.radius};
}

Result CastAtTriangle(const Triangles& mesh, int triangle, Vector3 origin, Vector3 direction) {
  const int* corners = &mesh.indices[triangle * 3];
  const Vector3 a = mesh.vertices[corners[0]];
  const Vector3 ab = mesh.vertices[corners[1]] - a;
  const Vector3 ac = mesh.vertices[corners[2]] - a;
  const Vector3 normal = glm::cross(ab, ac);
  // Its sign tells which side the ray comes from; dividing by it below cancels that sign, so both
  // sides are hit. It is 0 for a parallel ray or a triangle without area.
  const float slant = -glm::dot(direction, normal);
  if (slant == 0) return std::nullopt;
  const Vector3 swept = glm::cross(origin - a, direction);
  const float u = glm::dot(ac, swept) / slant;
  const float v = -glm::dot(ab, swept) / slant;
  const float distance = glm::dot(origin - a, normal) / slant;
  if (!(u >= -kSeam && v >= -kSeam && u + v <= 1 + kSeam && distance >= 0)) return std::nullopt;
  return ShapeHit{distance, Facing(normal, direction), triangle, {1 - u - v, u, v}};
}

Result Cast(const Triangles& mesh, Vector3 origin, Vector3 direction) {
  Result nearest;
  const int count = static_cast<int>(mesh.indices.size() / 3);
  for (int triangle = 0; triangle < count; ++triangle) {
    KeepNearer(nearest, CastAtTriangle(mesh, triangle, origin, direction));
  }
  return nearest;
}

ShapeHit HitFromInside(Vector3 direction) {
  return {0, -direction};
}

Result Cast(const Circle& circle, Vector3 origin, Vector3 direction) {
  if (!(circle.radius > 0)) return std::nullopt;
  if (glm::distance(Vector2(origin), circle.center) <= circle.radius) return HitFromInside(direction);
  // The sphere is put at the ray's own z, so its cut through that plane is the circle.
  return Cast(Sphere{Vector3(circle.center, origin.z), circle.radius}, origin, direction);
}

Result CastAtSegment(Vector2 a, Vector2 b, Vector3 origin, Vector3 direction) {
  const Vector2 edge = b - a;
  const float slant = Cross(direction, edge);
  // Also 0 without a direction or for a segment of no length; a ray along the segment misses it.
  if (slant == 0) return std::nullopt;
  const Vector2 toStart = a - Vector2(origin);
  const float distance = Cross(toStart, edge) / slant;
  // From (0,0) along (1,0), the segment (2,-1) to (2,3) has slant 4, distance 8 / 4 = 2 and share
  // 1 / 4.
  const float share = Cross(toStart, direction) / slant;
  if (!(distance >= 0 && share >= 0 && share <= 1)) return std::nullopt;
  return ShapeHit{distance, Facing({edge.y, -edge.x, 0}, direction)};
}

Result Cast(const Region& region, Vector3 origin, Vector3 direction) {
  Result nearest;
  for (const Polygon& piece : region.pieces) {
    if (ConvexContains(piece, origin)) return HitFromInside(direction);
    for (size_t i = 0; i < piece.size(); ++i) {
      // Edges between pieces are cast at as well, but for a ray from outside an outer edge comes
      // no later.
      KeepNearer(nearest, CastAtSegment(piece[i], piece[(i + 1) % piece.size()], origin, direction));
    }
  }
  return nearest;
}

Result Cast(const Chain& chain, Vector3 origin, Vector3 direction) {
  Result nearest;
  for (size_t i = 1; i < chain.points.size(); ++i) {
    KeepNearer(nearest, CastAtSegment(chain.points[i - 1], chain.points[i], origin, direction));
  }
  return nearest;
}

/// Grows around every shape that it is called with.
struct BoundsBuilder {
  void Add(Vector3 point) {
    // Starts at the first point with no size, so that nothing but the shape's own points counts.
    if (!bounds) bounds = Bounds{point, {}};
    bounds->Encapsulate(point);
  }

  void operator()(std::monostate) {}
  void operator()(const Sphere& sphere) { bounds = Bounds{sphere.center, Vector3(sphere.radius * 2)}; }

  void operator()(const Box& box) {
    bounds = Bounds{{}, box.halfSize * 2.0f}.Transformed(ComposeMatrix(box.center, box.rotation, Vector3(1)));
  }

  void operator()(const Triangles& mesh) {
    for (const Vector3& vertex : mesh.vertices) Add(vertex);
  }

  void operator()(const Circle& circle) {
    bounds = Bounds{Vector3(circle.center, 0), Vector3(2, 2, 0) * circle.radius};
  }

  void operator()(const Region& region) {
    for (const Polygon& piece : region.pieces) (*this)(Chain{piece});
  }

  void operator()(const Chain& chain) {
    for (const Vector2& point : chain.points) Add(Vector3(point, 0));
  }

  std::optional<Bounds> bounds;
};

}  // namespace

std::optional<Bounds> BoundsOf(const Shape& shape) {
  BoundsBuilder builder;
  // The builder goes in by reference, so the result can be read from it afterwards.
  std::visit(builder, shape);
  return builder.bounds;
}

std::optional<ShapeHit> CastRay(const Shape& shape, Vector3 origin, Vector3 direction) {
  return std::visit([&](const auto& kind) { return Cast(kind, origin, direction); }, shape);
}

}  // namespace engine::geometry
