#pragma once

#include "engine/physics/geometry/shapes.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsScene;
class RigidbodyBase;

/// Leads from a collider's own space into another one.
struct Placement {
  Matrix4 matrix;
  Quaternion rotation;  ///< Kept apart, as the matrix loses it along an axis with a scale of 0.

  /// The length that a unit along each of the collider's axes comes to.
  Vector3 scale() const;
};

/// How a collider's surface takes part in contacts.
struct Surface {
  float friction = 0.4f;
  float bounciness = 0;

  bool operator==(const Surface&) const = default;
};

/// What 2D and 3D colliders have in common. A collider belongs to the nearest rigid body on its object or
/// above it; without one it stands still, and is there for rays and for bodies to meet.
class ColliderBase : public Component {
 public:
  /// Bodies pass through a trigger, and are reported doing so. Rays hit it like any other collider.
  bool isTrigger() const { return m_isTrigger; }
  void SetTrigger(bool isTrigger) { Change(m_isTrigger, isTrigger); }

  /// In the world.
  Bounds bounds() const;
  /// As the collider lies in the world at this moment.
  const geometry::Shape& WorldShape() const;

  virtual geometry::Shape ShapeAt(const Placement& placement) const = 0;
  virtual Surface surface() const { return {}; }
  /// Grows whenever the shape or `isTrigger` changes.
  virtual uint64_t revision() const { return m_revision; }

  /// The rigid body that the collider is part of, if any.
  Ref<RigidbodyBase> body() const;

  static void Describe(ClassBuilder<ColliderBase>& type);

 protected:
  virtual PhysicsScene& physicsScene() const = 0;

  template <class T>
  void Change(T& member, T value) {
    if (member == value) return;
    member = std::move(value);
    Revise();
  }
  void Revise() { ++m_revision; }

 private:
  void OnEnable() override;
  void OnDisable() override;

  bool m_isTrigger = false;
  uint64_t m_revision = 1;

  mutable geometry::Shape m_worldShape;
  mutable uint64_t m_worldShapeRevision = 0;
  mutable Matrix4 m_worldShapeMatrix;
};

}  // namespace engine
