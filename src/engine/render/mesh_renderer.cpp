/*
 * Connects meshes to the objects that draw them. The plain renderer submits the mesh of its
 * object's filter with the object's matrix. The skinned renderer moves a copy of the vertices into
 * world space by its bones, for drawing and again for each request for bounds. Bones and bind
 * poses are parallel lists and have to change together.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/class.h"

namespace engine {

Ref<Mesh> MeshFilter::mesh() {
  // The weak reference marks the mesh this filter owns. After SetSharedMesh the two differ, so the
  // first call stores a copy and later calls return that same copy. With no mesh, an empty one is
  // made.
  if (!m_mesh || m_mesh != m_own.get()) SetMesh(m_mesh ? m_mesh->Copy() : New<Mesh>());
  return m_mesh;
}

void MeshFilter::SetMesh(Ref<Mesh> mesh) {
  m_mesh = std::move(mesh);
  m_own = m_mesh;
}

void MeshFilter::Describe(ClassBuilder<MeshFilter>& type) {
  type.Field("sharedMesh", &MeshFilter::m_mesh).Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);
}

Ref<Mesh> MeshRenderer::FilterMesh() const {
  const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  const Ref<Mesh> mesh = FilterMesh();
  return mesh ? mesh->bounds() : Bounds();
}

void MeshRenderer::DrawVisible(DrawList& list) {
  if (const Ref<Mesh> mesh = FilterMesh())
    SubmitSubMeshes(list, mesh->subMeshes(), transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::Awake() {
  // A clone keeps the bind poses of its original, whose bones may have moved since.
  if (m_bindPoses.size() != m_bones.size()) Bind();
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Transform>> bones) {
  m_bones = std::move(bones);
  Bind();
}

void SkinnedMeshRenderer::Bind() {
  m_bindPoses.clear();
  for (const Ref<Transform>& bone : m_bones) {
    // Read from right to left: from this object to the world, then into the bone. A missing bone
    // still gets an entry, which keeps the indices aligned.
    m_bindPoses.push_back(bone ? bone->worldToLocalMatrix() * transform()->localToWorldMatrix() : Matrix4());
  }
}

Vector3 SkinnedMeshRenderer::Follow(Vector3 point, const BoneWeight& weight) const {
  Vector3 sum;
  float total = 0;
  for (std::size_t i = 0; i < std::min(weight.bones.size(), weight.weights.size()); ++i) {
    const std::size_t bone = weight.bones[i];
    // A negative index has become huge and is skipped here too.
    if (bone >= std::min(m_bones.size(), m_bindPoses.size()) || !m_bones[bone]) continue;
    sum += MultiplyPoint(m_bones[bone]->localToWorldMatrix(), MultiplyPoint(m_bindPoses[bone], point)) *
           weight.weights[i];
    total += weight.weights[i];
  }
  // Dividing makes up for skipped bones: if one of two weights of 0.5 is left out, the other
  // counts fully. A vertex without usable weights moves with the object.
  return total > 0 ? sum / total : MultiplyPoint(transform()->localToWorldMatrix(), point);
}

void SkinnedMeshRenderer::Pose() const {
  // One empty geometry is kept because bounds() reads the front.
  if (!m_mesh) return m_posed.assign(1, {});
  // Starts again from the mesh each time, since posing vertices that are already posed would add
  // up the movement.
  m_posed.assign(m_mesh->subMeshes().begin(), m_mesh->subMeshes().end());
  const std::vector<BoneWeight>& weights = m_mesh->boneWeights();
  const BoneWeight none;
  for (Geometry& part : m_posed) {
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
      part.vertices[i].position = Follow(part.vertices[i].position, i < weights.size() ? weights[i] : none);
    }
  }
}

Bounds SkinnedMeshRenderer::localBounds() const {
  return bounds().Transformed((m_rootBone ? m_rootBone : transform())->worldToLocalMatrix());
}

Bounds SkinnedMeshRenderer::bounds() const {
  Pose();
  // Every sub-mesh of a valid mesh holds all the vertices, so the first is enough.
  return m_posed.front().CalculateBounds();
}

void SkinnedMeshRenderer::DrawVisible(DrawList& list) {
  Pose();
  // The vertices are already in world space, so the object's matrix must not be applied again.
  SubmitSubMeshes(list, m_posed, Matrix4());
}

void SkinnedMeshRenderer::Describe(ClassBuilder<SkinnedMeshRenderer>& type) {
  type.Field("sharedMesh", &SkinnedMeshRenderer::m_mesh)
      .Field("bones", &SkinnedMeshRenderer::m_bones, kSaved)
      .Field("bindPoses", &SkinnedMeshRenderer::m_bindPoses, kSaved)
      .Field("rootBone", &SkinnedMeshRenderer::m_rootBone);
}

}  // namespace engine
