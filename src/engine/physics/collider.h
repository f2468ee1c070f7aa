#pragma once

#include "engine/physics/collider_base.h"

namespace engine {

class Rigidbody;

/// A 3D collider.
class Collider : public ColliderBase {
 public:
  Ref<Rigidbody> attachedRigidbody() const;

  /// Zero for a collider without texture coordinates.
  virtual Vector2 TextureCoordAt(const geometry::ShapeHit&) const { return {}; }

  static void Describe(ClassBuilder<Collider>& type);

 private:
  PhysicsScene& physicsScene() const final;
};

/// One of its sides may be 0, as it is for a widget.
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return m_center; }
  void SetCenter(Vector3 center) { Change(m_center, center); }
  Vector3 size() const { return m_size; }
  void SetSize(Vector3 size) { Change(m_size, size); }

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<BoxCollider>& type);

 private:
  Vector3 m_center;
  Vector3 m_size{1, 1, 1};
};

/// Stays round under an uneven scale, by the largest of the three.
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return m_center; }
  void SetCenter(Vector3 center) { Change(m_center, center); }
  float radius() const { return m_radius; }
  void SetRadius(float radius) { Change(m_radius, radius); }

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<SphereCollider>& type);

 private:
  Vector3 m_center;
  float m_radius = 0.5f;
};

}  // namespace engine
