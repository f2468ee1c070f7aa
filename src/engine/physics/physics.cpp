/*
 * Offers 3D ray casts and gravity to C++ and to scripts, on the scene that PhysicsScene::Spatial
 * returns. RaycastAll does the work: it casts through the scene and adds world points and texture
 * coordinates to the hits. Raycast takes the first of them, relying on the scene's order by
 * distance.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_scene.h"

namespace engine {

void RaycastHit::Describe(ClassBuilder<RaycastHit>& type) {
  type.Constructor<>()
      .Field("collider", &RaycastHit::collider, kScript)
      .Field("point", &RaycastHit::point, kScript)
      .Field("normal", &RaycastHit::normal, kScript)
      .Field("distance", &RaycastHit::distance, kScript)
      .Field("textureCoord", &RaycastHit::textureCoord, kScript)
      .Property("transform", &RaycastHit::transform);
}

namespace Physics {

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask) {
  const auto hits = RaycastAll(ray, maxDistance, layerMask);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  // The shapes expect a direction of length 1; with (0,0,5) left as it is, distances would not be
  // world lengths.
  const Ray unit{ray.origin, Normalized(ray.direction)};
  std::vector<RaycastHit> hits;
  for (const auto& [collider, where] :
       PhysicsScene::Spatial().CastRay(unit.origin, unit.direction, maxDistance, layerMask)) {
    const auto solid = collider.As<Collider>();
    hits.push_back(
        {solid, unit.GetPoint(where.distance), where.normal, where.distance, solid->TextureCoordAt(where)});
  }
  return hits;
}

Vector3 gravity() {
  return PhysicsScene::Spatial().gravity;
}

void SetGravity(Vector3 gravity) {
  PhysicsScene::Spatial().gravity = gravity;
}

void Describe(StaticBuilder& type) {
  type.StaticProperty("gravity", gravity, SetGravity)
      .Static("Raycast",
              [](const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
                // A miss overwrites hit with an empty one, so its null collider gives the false
                // that is returned and no old result stays behind.
                hit = Raycast(ray, maxDistance, layerMask).value_or(RaycastHit());
                return static_cast<bool>(hit.collider);
              })
      .Defaults({kUnlimited, kDefaultRaycastLayers})
      .Static("RaycastAll", RaycastAll)
      .Defaults({kUnlimited, kDefaultRaycastLayers});
}

}  // namespace Physics
}  // namespace engine
