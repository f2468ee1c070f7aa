#include "engine/physics/collider_2d.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

constexpr int kMostPaths = 1 << 16;
constexpr float kMostFriction = 100;

void CheckPathIndex(int index, int count) {
  if (index < 0 || index >= count) throw Error(fmt::format("There is no path {} among {}.", index, count));
}

}  // namespace

void PhysicsMaterial2D::Describe(ClassBuilder<PhysicsMaterial2D>& type) {
  type.Constructor<>()
      .Field("friction", &PhysicsMaterial2D::friction)
      .Field("bounciness", &PhysicsMaterial2D::bounciness);
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  return body().As<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  return geometry::CastRay(WorldShape(), Vector3(worldPoint, 0), {}).has_value();
}

Surface Collider2D::surface() const {
  if (!sharedMaterial) return {};
  const float friction = sharedMaterial->friction;
  return {friction > 0 ? std::min(friction, kMostFriction) : 0, Clamp01(sharedMaterial->bounciness)};
}

std::vector<Vector2> Collider2D::Placed(std::vector<Vector2> points, const Placement& placement) const {
  for (Vector2& point : points) point = MultiplyPoint(placement.matrix, Vector3(point + m_offset, 0));
  return points;
}

PhysicsScene& Collider2D::physicsScene() const {
  return PhysicsScene::Flat();
}

void Collider2D::Describe(ClassBuilder<Collider2D>& type) {
  type.Field("sharedMaterial", &Collider2D::sharedMaterial)
      .Field("usedByEffector", &Collider2D::usedByEffector)
      .Property("offset", &Collider2D::offset, &Collider2D::SetOffset, kSaved | kScript)
      .Property("attachedRigidbody", &Collider2D::attachedRigidbody)
      .Method("OverlapPoint", &Collider2D::OverlapPoint);
}

geometry::Shape BoxCollider2D::ShapeAt(const Placement& placement) const {
  const Vector2 half = m_size / 2.0f;
  return geometry::Region{{Placed({-half, {half.x, -half.y}, half, {-half.x, half.y}}, placement)}};
}

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& type) {
  type.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize, kSaved | kScript);
}

geometry::Shape CircleCollider2D::ShapeAt(const Placement& placement) const {
  const Vector3 scale = placement.scale();
  return geometry::Circle{Placed({Vector2()}, placement).front(), m_radius * std::max(scale.x, scale.y)};
}

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& type) {
  type.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius, kSaved | kScript);
}

void PolygonCollider2D::SetPaths(std::vector<Path> paths) {
  m_paths = std::move(paths);
  m_pieces.reset();
  Revise();
}

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0 || count > kMostPaths) throw Error(fmt::format("A polygon cannot have {} paths.", count));
  m_paths.resize(count);
  SetPaths(std::move(m_paths));
}

PolygonCollider2D::Path PolygonCollider2D::GetPath(int index) const {
  CheckPathIndex(index, pathCount());
  return m_paths[index];
}

void PolygonCollider2D::SetPath(int index, Path path) {
  CheckPathIndex(index, pathCount());
  m_paths[index] = std::move(path);
  SetPaths(std::move(m_paths));
}

const std::vector<geometry::Polygon>& PolygonCollider2D::Pieces() const {
  if (m_pieces) return *m_pieces;
  m_pieces.emplace();
  for (const Path& path : m_paths) {
    const auto pieces = geometry::ConvexPieces(path);
    if (pieces.empty() && !path.empty()) {
      Log::Error("A path of the polygon collider of \"{}\" has no area or crosses itself.", name());
    }
    m_pieces->insert(m_pieces->end(), pieces.begin(), pieces.end());
  }
  return *m_pieces;
}

geometry::Shape PolygonCollider2D::ShapeAt(const Placement& placement) const {
  geometry::Region region;
  for (const geometry::Polygon& piece : Pieces()) region.pieces.push_back(Placed(piece, placement));
  return region;
}

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& type) {
  type.Property("paths", &PolygonCollider2D::paths, &PolygonCollider2D::SetPaths, kSaved | kScript)
      .Property("pathCount", &PolygonCollider2D::pathCount, &PolygonCollider2D::SetPathCount)
      .Method("GetPath", &PolygonCollider2D::GetPath)
      .Method("SetPath", &PolygonCollider2D::SetPath);
}

geometry::Shape EdgeCollider2D::ShapeAt(const Placement& placement) const {
  return geometry::Chain{Placed(m_points, placement)};
}

void EdgeCollider2D::Describe(ClassBuilder<EdgeCollider2D>& type) {
  type.Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints, kSaved | kScript);
}

}  // namespace engine
