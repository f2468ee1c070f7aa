#pragma once

#include "engine/physics/collider_base.h"
#include "engine/physics/rigidbody_base.h"

namespace engine {

/// Keeps one simulated body in step with the scene. It stands for a rigid body with its colliders, or for a
/// collider that has no body.
class Actor {
 public:
  /// A `flat` actor lives in the xy plane.
  Actor(simulation::World& world, Component& owner, bool flat);

  /// The colliders are gathered anew for each step.
  void AddCollider(ColliderBase& collider) { m_colliders.push_back(&collider); }

  /// Brings the simulated body up to date.
  void BeforeStep(float seconds, Vector3 gravity);
  /// Moves the object to where its body went.
  void AfterStep();

  const Ref<Component>& owner() const { return m_owner; }
  bool isMoving() const { return m_build.kind != simulation::Kind::Static; }
  /// How many ancestors the object has.
  int Depth() const;

 private:
  /// All that a part was made from.
  struct Recipe {
    WeakRef<ColliderBase> collider;
    uint64_t revision;
    Surface surface;
    Placement placement;
  };

  simulation::Pose ScenePose() const;
  simulation::Build WantedBuild() const;
  std::vector<Recipe> RecipesAt(const simulation::Pose& pose) const;
  void RebuildIfChanged(const simulation::Build& build, std::vector<Recipe> recipes);
  void Drive(float seconds, Vector3 gravity);
  void MoveObjectTo(const simulation::Pose& pose);

  Ref<Component> m_owner;
  Ref<Transform> m_transform;
  Ref<RigidbodyBase> m_rigidbody;
  bool m_flat;
  std::unique_ptr<simulation::Body> m_body;
  std::vector<Ref<ColliderBase>> m_colliders;
  simulation::Build m_build;
  std::optional<std::vector<Recipe>> m_recipes;
  simulation::Pose m_pose;  ///< The object's, when it and the body last agreed.
};

/// Names a living collider in the touches of a step.
inline simulation::Id IdOf(const ColliderBase& collider) {
  return reinterpret_cast<uintptr_t>(&collider);
}

}  // namespace engine
