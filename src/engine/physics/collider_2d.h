#pragma once

#include "engine/physics/collider_base.h"

namespace engine {

class Rigidbody2D;

/// A surface that 2D colliders can share.
class PhysicsMaterial2D : public Object {
 public:
  float friction = Surface().friction;
  float bounciness = 0;  ///< From 0 to 1.

  static void Describe(ClassBuilder<PhysicsMaterial2D>& type);
};

/// A collider in the world's xy plane; its z counts for nothing.
class Collider2D : public ColliderBase {
 public:
  Ref<PhysicsMaterial2D> sharedMaterial;
  /// A mark for a game's own force fields; the simulation does not read it.
  bool usedByEffector = false;

  /// Of the shape from the object's origin.
  Vector2 offset() const { return m_offset; }
  void SetOffset(Vector2 offset) { Change(m_offset, offset); }

  Ref<Rigidbody2D> attachedRigidbody() const;
  bool OverlapPoint(Vector2 worldPoint) const;

  Surface surface() const override;
  static void Describe(ClassBuilder<Collider2D>& type);

 protected:
  /// Points of the shape, moved by the offset and the placement.
  std::vector<Vector2> Placed(std::vector<Vector2> points, const Placement& placement) const;

 private:
  PhysicsScene& physicsScene() const final;

  Vector2 m_offset;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return m_size; }
  void SetSize(Vector2 size) { Change(m_size, size); }

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<BoxCollider2D>& type);

 private:
  Vector2 m_size{1, 1};
};

/// Stays round under an uneven scale, by the larger of the two.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return m_radius; }
  void SetRadius(float radius) { Change(m_radius, radius); }

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<CircleCollider2D>& type);

 private:
  float m_radius = 0.5f;
};

/// The area within closed paths of either winding, convex or not. A path that has no area or crosses itself
/// is logged when it is first needed, and left out.
class PolygonCollider2D : public Collider2D {
 public:
  using Path = std::vector<Vector2>;

  const std::vector<Path>& paths() const { return m_paths; }
  void SetPaths(std::vector<Path> paths);

  int pathCount() const { return static_cast<int>(m_paths.size()); }
  /// New paths are empty.
  void SetPathCount(int count);
  /// These two throw outside the paths.
  Path GetPath(int index) const;
  void SetPath(int index, Path path);

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<PolygonCollider2D>& type);

 private:
  const std::vector<geometry::Polygon>& Pieces() const;

  std::vector<Path> m_paths;
  mutable std::optional<std::vector<geometry::Polygon>> m_pieces;
};

/// An open line without an inside, such as the ground.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return m_points; }
  void SetPoints(std::vector<Vector2> points) { Change(m_points, std::move(points)); }

  geometry::Shape ShapeAt(const Placement& placement) const override;
  static void Describe(ClassBuilder<EdgeCollider2D>& type);

 private:
  std::vector<Vector2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
