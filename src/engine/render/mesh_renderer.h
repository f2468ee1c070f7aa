#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Holds the mesh that the `MeshRenderer` on its object draws.
class MeshFilter : public Component {
 public:
  const Ref<Mesh>& sharedMesh() const { return m_mesh; }
  void SetSharedMesh(Ref<Mesh> mesh) { m_mesh = std::move(mesh); }

  /// Reading it first replaces a shared mesh with a copy that only this filter uses.
  Ref<Mesh> mesh();
  void SetMesh(Ref<Mesh> mesh);

  static void Describe(ClassBuilder<MeshFilter>& type);

 private:
  Ref<Mesh> m_mesh;
  WeakRef<Mesh> m_own;
};

/// Draws each sub-mesh of its object's `MeshFilter` with the material of the same index, or else the last.
class MeshRenderer : public Renderer {
 public:
  Bounds localBounds() const override;

  static void Describe(ClassBuilder<MeshRenderer>&) {}

 protected:
  void DrawVisible(DrawList& list) override;

 private:
  Ref<Mesh> FilterMesh() const;
};

/// Draws a mesh whose vertices follow bones by the mesh's bone weights. The mesh is modelled in this object's
/// space, for the pose that the bones have when the component wakes or when they are set.
class SkinnedMeshRenderer : public Renderer {
 public:
  const Ref<Mesh>& sharedMesh() const { return m_mesh; }
  void SetSharedMesh(Ref<Mesh> mesh) { m_mesh = std::move(mesh); }
  const std::vector<Ref<Transform>>& bones() const { return m_bones; }
  void SetBones(std::vector<Ref<Transform>> bones);
  const Ref<Transform>& rootBone() const { return m_rootBone; }
  void SetRootBone(Ref<Transform> bone) { m_rootBone = std::move(bone); }

  /// Of the present pose, in the space of the root bone when there is one.
  Bounds localBounds() const override;
  Bounds bounds() const override;

  static void Describe(ClassBuilder<SkinnedMeshRenderer>& type);

 private:
  void Awake() override;
  void DrawVisible(DrawList& list) override;
  void Bind();
  /// Brings `m_posed` up to date.
  void Pose() const;
  Vector3 Follow(Vector3 point, const BoneWeight& weight) const;

  Ref<Mesh> m_mesh;
  std::vector<Ref<Transform>> m_bones;
  Ref<Transform> m_rootBone;
  std::vector<Matrix4> m_bindPoses;       ///< From this object's space to each bone's.
  mutable std::vector<Geometry> m_posed;  ///< In world space.
};

}  // namespace engine
