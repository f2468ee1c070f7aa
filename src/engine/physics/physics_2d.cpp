/*
 * Offers 2D ray casts and gravity, on the scene that PhysicsScene::Flat returns. RaycastAll widens
 * the ray to 3D with z = 0, turns the hits back into 2D and sorts them again; Raycast takes the
 * first, so that order decides which collider wins.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"

namespace engine {

void RaycastHit2D::Describe(ClassBuilder<RaycastHit2D>& type) {
  type.Constructor<>()
      .Field("collider", &RaycastHit2D::collider, kScript)
      .Field("point", &RaycastHit2D::point, kScript)
      .Field("normal", &RaycastHit2D::normal, kScript)
      .Field("distance", &RaycastHit2D::distance, kScript)
      .Property("transform", &RaycastHit2D::transform);
}

namespace Physics2D {

std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float maxDistance, int layerMask) {
  const auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float maxDistance, int layerMask) {
  const Vector2 unit = Normalized(direction);
  std::vector<RaycastHit2D> hits;
  for (const auto& [collider, where] :
       PhysicsScene::Flat().CastRay(Vector3(origin, 0), Vector3(unit, 0), maxDistance, layerMask)) {
    hits.push_back({collider.As<Collider2D>(), origin + unit * where.distance, where.normal, where.distance});
  }
  // The scene sorts by distance alone, which leaves a tie between colliders around the same start
  // point: two at distance 0 with z -1 and 2 come out in that order.
  const auto rank = [](const RaycastHit2D& hit) {
    return std::pair(hit.distance, hit.transform()->position().z);
  };
  // Stable, so hits equal in both keep the scene's order.
  std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  return hits;
}

Vector2 gravity() {
  return PhysicsScene::Flat().gravity;
}

void SetGravity(Vector2 gravity) {
  // The scene stores three components; z is set to 0 for the flat world.
  PhysicsScene::Flat().gravity = Vector3(gravity, 0);
}

void Describe(StaticBuilder& type) {
  type.StaticProperty("gravity", gravity, SetGravity)
      .Static("Raycast", Raycast)
      .Defaults({Physics::kUnlimited, Physics::kDefaultRaycastLayers})
      .Static("RaycastAll", RaycastAll)
      .Defaults({Physics::kUnlimited, Physics::kDefaultRaycastLayers});
}

}  // namespace Physics2D
}  // namespace engine
