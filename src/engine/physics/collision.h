#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"

// After each fixed step, the objects of two colliders that touch, and those of their bodies, get messages:
//
//     OnCollisionEnter,   OnCollisionStay,   OnCollisionExit     (Ref<Collision>)
//     OnTriggerEnter,     OnTriggerStay,     OnTriggerExit       (Ref<Collider>, the other one)
//     OnCollisionEnter2D, OnCollisionStay2D, OnCollisionExit2D   (Ref<Collision2D>)
//     OnTriggerEnter2D,   OnTriggerStay2D,   OnTriggerExit2D     (Ref<Collider2D>, the other one)
//
// A collision needs a dynamic body on one side; a trigger needs a body that is not static. Disabling a
// collider ends its touches with an exit; destroying it ends them without.

namespace engine {

/// A contact as one side sees it.
template <class ColliderKind, class Vector>
class CollisionWith : public Object {
 public:
  Ref<ColliderKind> collider;  ///< The other side's.
  Vector point;                ///< In the world.
  Vector normal;               ///< Away from the other side.
  Vector relativeVelocity;     ///< Of the other side, before the step.

  Ref<GameObject> gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Ref<Transform> transform() const { return collider ? collider->transform() : nullptr; }
};

class Collision : public CollisionWith<Collider, Vector3> {
 public:
  static void Describe(ClassBuilder<Collision>& type);
};

class Collision2D : public CollisionWith<Collider2D, Vector2> {
 public:
  static void Describe(ClassBuilder<Collision2D>& type);
};

}  // namespace engine
