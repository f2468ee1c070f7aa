/*
 * Splits flat convex polygons along an infinite line and builds meshes and collider descriptions
 * from the halves. CutShapeIntoTwo does the geometry for both cutters: the mesh cutter feeds it
 * the vertices and spans each half with a triangle fan, while the collider cutter first turns
 * colliders into polygon paths. Points must run around the boundary, since the cut and the fan
 * both rely on neighbours in the list. The cutters return new meshes or descriptions; PasteTo is
 * the step that changes a collider.
 */
#include "toolkit/scene/cutting/convex_cutting.h"

#include <algorithm>

namespace playpen {
namespace {

using engine::Error;
using engine::Mesh;
using ShapeCutter::InfiniteLine;
using ShapeCutter::Shape;

/// The run that stands in for a vertical line's. Games are tuned to the slant that this gives.
constexpr float kSteepRun = 0.01f;

/// Where the line crosses an edge whose ends lie on its two sides.
Vector2 Crossing(const InfiniteLine& line, Vector2 from, Vector2 to) {
  if (const auto point = line.IntersectionWithOtherLine({from, to})) return *point;
  const auto height = [&](Vector2 point) { return point.y - (line.a * point.x + line.b); };
  // Reached when the slopes are equal, as for a vertical cut and a vertical edge of the same
  // height and direction, or when the result is not finite. The ends lie on different sides, so
  // their heights differ and the interpolation has a range to work with.
  return engine::Lerp(from, to, engine::InverseLerp(height(from), height(to), 0));
}

/// Maps positions to texture coordinates, axis by axis.
struct TextureMapping {
  Vector2 operator()(Vector2 point) const { return originUv + scale * (point - origin); }

  Vector2 origin;
  Vector2 originUv;
  Vector2 scale;
};

TextureMapping MappingOf(const Shape& shape, const std::vector<Vector2>& uv) {
  // One vertex must differ from the first on both axes to give both scales. In a quad the
  // neighbour is passed over for the opposite corner: from (-1, 1) with uv (0, 1) to (1, -1) with
  // uv (1, 0) the scale is (0.5, 0.5).
  for (std::size_t i = 1; i < shape.size(); ++i) {
    const Vector2 run = shape[i] - shape[0];
    if (run.x == 0 || run.y == 0) continue;
    return uv.size() == shape.size() ? TextureMapping{shape[0], uv[0], (uv[i] - uv[0]) / run}
                                     : TextureMapping{};
  }
  throw Error("Couldn't find vertexes with different x and y coordinates!");
}

Ref<Mesh> FanMesh(const Shape& shape, const TextureMapping& mapping) {
  if (shape.size() < 3) throw Error("Cannot generate mesh from less than 3 vertices!");
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  for (const Vector2& point : shape) {
    vertices.emplace_back(point, 0);
    uv.push_back(mapping(point));
  }
  std::vector<int> triangles;
  // The fan relies on a convex shape. Four vertices give the triangles (0, 1, 2) and (0, 2, 3).
  for (int i = 1; i + 1 < std::ssize(shape); ++i) triangles.insert(triangles.end(), {0, i, i + 1});

  const auto mesh = New<Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

/// Clockwise from the top left.
Shape Corners(Vector2 min, Vector2 max) {
  return {{min.x, max.y}, max, {max.x, min.y}, min};
}

void AddPiece(ColliderRepresentations& side, const engine::Collider2D& collider, Shape piece) {
  // An empty piece must not be stored, because DidNotCut tells a miss by an empty side.
  if (piece.empty()) return;
  side.push_back({.paths = {std::move(piece)}});
  side.back().CopyParametersFrom(collider);
}

}  // namespace

InfiniteLine::InfiniteLine(Vector2 start, Vector2 end) : b(start.y) {
  const Vector2 direction = end - start;
  // A horizontal line, or two equal points, keeps a = 0 and b = start.y.
  if (direction.y == 0) return;
  a = direction.y / (direction.x == 0 ? kSteepRun : direction.x);
  // Puts the line through the middle of the two points. From (2, 0) to (2, 4) this gives a = 400
  // and b = -798, so x runs from 1.995 to 2.005. Drawn upwards, a vertical line has the points to
  // its right below it; drawn downwards, those to its left.
  b = ((start.y + end.y) - (start.x + end.x) * a) / 2;
}

std::optional<Vector2> InfiniteLine::IntersectionWithOtherLine(const InfiniteLine& other) const {
  if (a == other.a) return std::nullopt;
  const float x = (other.b - b) / (a - other.a);
  const float y = b + a * x;
  return std::isfinite(x) && std::isfinite(y) ? std::optional(Vector2(x, y)) : std::nullopt;
}

ShapeCutter::CutResult ShapeCutter::CutShapeIntoTwo(Vector2 lineStart, Vector2 lineEnd, const Shape& shape) {
  const InfiniteLine line(lineStart, lineEnd);
  CutResult result;
  int crossings = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Vector2 previous = i > 0 ? shape[i - 1] : shape.back();
    if (line.IntersectsWithSegment(previous, shape[i])) {
      const Vector2 crossing = Crossing(line, previous, shape[i]);
      // The crossing goes into both halves ahead of the point itself, which keeps both in boundary
      // order.
      result.firstSidePoints.push_back(crossing);
      result.secondSidePoints.push_back(crossing);
      ++crossings;
    }
    (line.PointBelowLine(shape[i]) ? result.firstSidePoints : result.secondSidePoints).push_back(shape[i]);
  }
  // A closed outline changes sides an even number of times, a convex one at most twice. A concave
  // shape that this line crosses just twice passes.
  if (crossings > 2) {
    throw Error(
        "SpriteCutter cannot cut through non-convex shapes! Adjust your colliders shapes to be convex!");
  }
  return result;
}

std::vector<Shape> ColliderPathsCreator::GetPolygonColliderPathsFrom(
    const Ref<engine::Collider2D>& collider) {
  if (const auto polygon = collider.As<engine::PolygonCollider2D>()) return polygon->paths();
  if (collider.As<engine::EdgeCollider2D>()) return {};
  if (const auto box = collider.As<engine::BoxCollider2D>())
    return {Corners(-box->size() / 2.f, box->size() / 2.f)};

  const auto circle = collider.As<engine::CircleCollider2D>();
  if (!circle) throw Error("Unrecognized Collider2D in gameObject " + collider->name());
  Shape outline;
  for (int side = 0; side < circleColliderSides; ++side) {
    // Steps of 5.625 degrees from (radius, 0). The corners lie on the circle, so the polygon is
    // slightly smaller than it.
    const float angle = 2 * engine::kPi * side / circleColliderSides;
    outline.push_back(Vector2(std::cos(angle), std::sin(angle)) * circle->radius());
  }
  return {outline};
}

void PolygonColliderParametersRepresentation::CopyParametersFrom(const engine::Collider2D& collider) {
  isTrigger = collider.isTrigger();
  offset = collider.offset();
  sharedMaterial = collider.sharedMaterial;
  usedByEffector = collider.usedByEffector;
  enabled = collider.enabled();
}

void PolygonColliderParametersRepresentation::PasteTo(engine::PolygonCollider2D& collider) const {
  collider.SetPaths(paths);
  collider.SetTrigger(isTrigger);
  collider.SetOffset(offset);
  collider.sharedMaterial = sharedMaterial;
  collider.usedByEffector = usedByEffector;
  collider.SetEnabled(enabled);
}

FlatConvexCollidersCutter::CutResult FlatConvexCollidersCutter::Cut(
    Vector2 lineStart, Vector2 lineEnd, const std::vector<Ref<engine::Collider2D>>& colliders) {
  CutResult result;
  for (const auto& collider : colliders) {
    for (const Shape& path : ColliderPathsCreator::GetPolygonColliderPathsFrom(collider)) {
      // A path that the line misses goes whole to one side. Two colliders on opposite sides of the
      // line therefore count as a cut, though neither was split.
      auto [first, second] = ShapeCutter::CutShapeIntoTwo(lineStart, lineEnd, path);
      AddPiece(result.firstSideColliderRepresentations, *collider, std::move(first));
      AddPiece(result.secondSideColliderRepresentations, *collider, std::move(second));
    }
  }
  return result;
}

FlatConvexPolygonMeshCutter::CutResult FlatConvexPolygonMeshCutter::Cut(Vector2 lineStart, Vector2 lineEnd,
                                                                        const Mesh& mesh) {
  Shape shape;
  for (const Vector3& vertex : mesh.vertices()) {
    const float z = mesh.vertices().front().z;
    // Compared exactly, so even a rounding difference in z throws.
    if (vertex.z != z) throw Error(fmt::format("Given mesh isn't flat! {} vs {}", z, vertex.z));
    shape.emplace_back(vertex);
  }
  const auto [first, second] = ShapeCutter::CutShapeIntoTwo(lineStart, lineEnd, shape);
  // Returns ahead of MappingOf, so a line that misses does not throw for want of a usable vertex.
  if (first.size() < 3 || second.size() < 3) return {};
  const TextureMapping mapping = MappingOf(shape, mesh.uv());
  return {FanMesh(first, mapping), FanMesh(second, mapping)};
}

Ref<Mesh> SpriteMeshConstructor::ConstructFromRendererBounds(const engine::SpriteRenderer& renderer) {
  if (!renderer.sprite()) throw Error("Cannot cut from null sprite!");
  const engine::Bounds bounds = renderer.sprite()->bounds();
  // The lower corner gets uv (0, 0) and the upper (1, 1): with bounds from -1 to 3, x = 0 gets u =
  // 0.25.
  return FanMesh(Corners(bounds.min(), bounds.max()), {bounds.min(), {0, 0}, 1.f / Vector2(bounds.size)});
}

}  // namespace playpen
