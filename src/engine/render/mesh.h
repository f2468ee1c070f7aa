#pragma once

#include <span>

#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/scene/script_charge.h"

namespace engine {

/// How far one vertex follows each of its bones.
struct BoneWeight {
  std::vector<int> bones;
  std::vector<float> weights;

  static void Describe(ClassBuilder<BoneWeight>& type);
};

/// Vertices and the triangles between them, in one or more sub-meshes: each is drawn with its own material.
/// The lists may be set in any order; a mesh whose triangles name missing vertices draws nothing.
class Mesh : public Object {
 public:
  struct Placed {
    Ref<Mesh> mesh;
    Matrix4 transform;
  };

  /// The shared square of side 1 around the origin, facing -z and showing a whole texture.
  static Ref<Mesh> quad();

  const std::vector<Vector3>& vertices() const { return m_vertices; }
  void SetVertices(std::vector<Vector3> vertices) { Set(m_vertices, std::move(vertices)); }
  int vertexCount() const { return m_vertices.size(); }

  /// These have one entry for each vertex, or none.
  const std::vector<Vector2>& uv() const { return m_uv; }
  void SetUv(std::vector<Vector2> uv) { Set(m_uv, std::move(uv)); }
  const std::vector<Color>& colors() const { return m_colors; }
  void SetColors(std::vector<Color> colors) { Set(m_colors, std::move(colors)); }
  const std::vector<Vector3>& normals() const { return m_normals; }
  void RecalculateNormals();
  const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
  void SetBoneWeights(std::vector<BoneWeight> weights) { Set(m_boneWeights, std::move(weights)); }

  /// Of all sub-meshes, three indices each.
  const std::vector<int>& triangles() const { return m_triangles; }
  void SetTriangles(std::vector<int> triangles) { Set(m_triangles, std::move(triangles)); }
  /// Where in `triangles()` each sub-mesh after the first begins.
  void SetSubMeshStarts(std::vector<int> starts) { Set(m_subMeshStarts, std::move(starts)); }

  /// False when `triangles()` cannot be used with `vertices()`.
  bool isValid() const;
  /// Always up to date.
  const Bounds& bounds() const;
  /// Grows with every change, for those who keep something made from the mesh.
  unsigned version() const { return m_version; }

  Ref<Mesh> Copy() const;
  void Clear();
  /// Becomes the union of the parts, each moved by its matrix.
  void CombineMeshes(const std::vector<Placed>& parts);

  /// One geometry for each sub-mesh, each with all the vertices.
  std::span<const Geometry> subMeshes() const;

  static void Describe(ClassBuilder<Mesh>& type);

 private:
  template <class T>
  void Set(std::vector<T>& list, std::vector<T> values) {
    m_charge.Set(m_charge.bytes() - ChargedBytes(list) + ChargedBytes(values));  // Before it is taken.
    list = std::move(values);
    ++m_version;
  }
  /// A list twice, as it is and in the geometry that is drawn.
  template <class T>
  static std::size_t ChargedBytes(const std::vector<T>& list) {
    return 2 * sizeof(T) * list.size();
  }
  /// After the lists have changed otherwise.
  void Recharge();
  void Refresh() const;

  std::vector<Vector3> m_vertices;
  std::vector<Vector2> m_uv;
  std::vector<Color> m_colors;
  std::vector<Vector3> m_normals;
  std::vector<BoneWeight> m_boneWeights;
  std::vector<int> m_triangles;
  std::vector<int> m_subMeshStarts;
  ScriptCharge m_charge;
  unsigned m_version = 1;

  mutable unsigned m_refreshedVersion = 0;
  mutable std::vector<Geometry> m_subMeshes;
  mutable Bounds m_bounds;
};

/// Throws unless the indices make whole triangles of existing vertices.
void CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount);

}  // namespace engine
