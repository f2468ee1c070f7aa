#pragma once

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {

/// A mesh's triangles; when it wakes without a mesh it takes that of its object's `MeshFilter`.
class MeshCollider : public Collider {
 public:
  Ref<Mesh> sharedMesh() const { return m_mesh; }
  void SetSharedMesh(Ref<Mesh> mesh) { Change(m_mesh, std::move(mesh)); }

  /// Whether bodies meet the mesh's hull. They always do for a trigger and on a dynamic body; rays never do.
  bool convex() const { return m_convex; }
  void SetConvex(bool convex) { Change(m_convex, convex); }

  Vector2 TextureCoordAt(const geometry::ShapeHit& hit) const override;
  geometry::Shape ShapeAt(const Placement& placement) const override;
  uint64_t revision() const override;
  static void Describe(ClassBuilder<MeshCollider>& type);

 private:
  void Awake() override;

  Ref<Mesh> m_mesh;
  bool m_convex = false;
};

}  // namespace engine
