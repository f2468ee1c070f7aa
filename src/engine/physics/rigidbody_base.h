#pragma once

#include "engine/physics/simulation/simulation.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsScene;

enum class RigidbodyType {
  Dynamic,    ///< Falls, pushes and is pushed.
  Kinematic,  ///< Goes where it is told, and pushes dynamic bodies.
  Static,
};

enum class ForceMode {
  Force,    ///< Acts during the next fixed step.
  Impulse,  ///< Changes the velocity at once.
};

/// What 2D and 3D rigid bodies have in common. A body moves its transform in each fixed step; moving the
/// transform in turn puts the body there without passing what lies between.
///
/// A vector that is not finite, or absurdly long, is refused with an error.
class RigidbodyBase : public Component {
 public:
  RigidbodyType bodyType = RigidbodyType::Dynamic;
  float mass = 1;
  float drag = 0;  ///< About the share of its speed that the body loses in a second.
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeRotation = false;

  bool isKinematic() const { return bodyType == RigidbodyType::Kinematic; }
  void SetKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType::Kinematic : RigidbodyType::Dynamic;
  }

  const simulation::Motion& motion() const { return m_motion; }

  static void Describe(ClassBuilder<RigidbodyBase>& type);

 protected:
  virtual PhysicsScene& physicsScene() const = 0;

  void SetMotion(const simulation::Motion& motion);
  void Push(Vector3 force, ForceMode mode);
  void Twist(Vector3 torque);
  void AimAt(Vector3 position);
  void AimAt(Quaternion rotation);

 private:
  friend class Actor;

  /// What has been asked of the next step.
  struct Orders {
    Vector3 force;
    Vector3 torque;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
  };

  void OnEnable() override;
  void OnDisable() override;
  float UsableMass() const;

  simulation::Motion m_motion;
  Orders m_orders;
};

}  // namespace engine
