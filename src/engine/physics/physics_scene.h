#pragma once

#include "engine/physics/actor.h"
#include "engine/physics/touch_reporter.h"

namespace engine {

/// A collider on a ray.
struct ColliderHit {
  Ref<ColliderBase> collider;
  geometry::ShapeHit where;
};

/// The enabled colliders and bodies of the 2D or of the 3D world. Rays are cast at the colliders themselves,
/// so they see every change at once; a simulation exists only while there is a rigid body.
class PhysicsScene {
 public:
  static PhysicsScene& Spatial();
  static PhysicsScene& Flat();

  explicit PhysicsScene(bool flat);

  Vector3 gravity{0, -9.81f, 0};

  const Class& bodyClass() const;
  bool isSimulating() const { return m_world != nullptr; }

  void Add(ColliderBase& collider);
  void Remove(ColliderBase& collider);
  void Add(RigidbodyBase& body);
  void Remove(RigidbodyBase& body);

  /// Each collider's first hit, nearest first. See `geometry::CastRay` for the direction.
  std::vector<ColliderHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) const;

 private:
  void Step();
  std::vector<ColliderTouch> Simulate(float seconds);
  void GatherActors();
  void MoveObjects();

  bool m_flat;
  std::vector<Ref<ColliderBase>> m_colliders;
  std::vector<Ref<RigidbodyBase>> m_bodies;
  std::unique_ptr<simulation::World> m_world;
  std::vector<std::unique_ptr<Actor>> m_actors;  ///< In an order that is the same in every run.
  TouchReporter m_reporter;
};

}  // namespace engine
