/*
 * Turns a mesh into a collision shape. ShapeAt copies the triangles with the placement applied,
 * and TextureCoordAt maps a hit on that copy back to the mesh's uv, which works because the
 * triangle order is kept.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/render/mesh_renderer.h"

namespace engine {

void MeshCollider::Awake() {
  if (m_mesh) return;
  if (const auto filter = GetComponent<MeshFilter>()) SetSharedMesh(filter->sharedMesh());
}

Vector2 MeshCollider::TextureCoordAt(const geometry::ShapeHit& hit) const {
  Vector2 coord;
  // Without one uv for each vertex the lookups below could read past the end.
  if (m_mesh->uv().size() != m_mesh->vertices().size()) return coord;
  for (int corner = 0; corner < 3; ++corner) {
    coord += m_mesh->uv()[m_mesh->triangles()[hit.triangle * 3 + corner]] * hit.weights[corner];
  }
  return coord;
}

geometry::Shape MeshCollider::ShapeAt(const Placement& placement) const {
  if (!m_mesh || !m_mesh->isValid()) return {};
  geometry::Triangles shape{m_mesh->vertices(), m_mesh->triangles(), m_convex};
  for (Vector3& vertex : shape.vertices) vertex = MultiplyPoint(placement.matrix, vertex);
  return shape;
}

uint64_t MeshCollider::revision() const {
  constexpr int kVersionBits = 32;
  // The collider's count fills the upper half, so swapping meshes raises the value even if the new
  // mesh has a lower version: 2 and 9 become 3 and 1.
  return Collider::revision() << kVersionBits | (m_mesh ? m_mesh->version() : 0);
}

void MeshCollider::Describe(ClassBuilder<MeshCollider>& type) {
  type.Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh, kSaved | kScript)
      .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex, kSaved | kScript);
}

}  // namespace engine
