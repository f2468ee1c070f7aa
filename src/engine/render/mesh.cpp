/*
 * Keeps a mesh as plain lists and builds from them, on demand, the geometries that are drawn and
 * the bounds. The setters raise a version number; bounds() and subMeshes() call Refresh, which
 * rebuilds only when that number has moved. Code that writes the lists directly has to call
 * Recharge so that the memory charge matches them. Triangle indices are not checked when set, but
 * when the geometry is built or the normals are calculated.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct SharedMeshes {
  Ref<Mesh> quad;
};

bool AreTriangles(const std::vector<int>& triangles, std::size_t vertexCount) {
  // A negative index turns into a huge unsigned number, so this one comparison rejects it as well.
  const auto exists = [&](int index) { return static_cast<std::size_t>(index) < vertexCount; };
  return triangles.size() % 3 == 0 && std::ranges::all_of(triangles, exists);
}

template <class T>
T EntryOr(const std::vector<T>& list, std::size_t index, T fallback) {
  // Lets the uv and color lists be empty or shorter than the vertices.
  return index < list.size() ? list[index] : fallback;
}

}  // namespace

void CheckTriangles(const std::vector<int>& triangles, std::size_t vertexCount) {
  if (!AreTriangles(triangles, vertexCount)) {
    throw Error(fmt::format("Triangles must be triples of indices below {}", vertexCount));
  }
}

void BoneWeight::Describe(ClassBuilder<BoneWeight>& type) {
  type.Field("bones", &BoneWeight::bones).Field("weights", &BoneWeight::weights);
}

Ref<Mesh> Mesh::quad() {
  // This is a reference to the shared slot, so the assignment below stores the new mesh for later
  // callers.
  Ref<Mesh>& quad = Slot<SharedMeshes>().quad;
  if (quad) return quad;
  quad = New<Mesh>();
  quad->SetName("Quad");
  quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  quad->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  return quad;
}

void Mesh::RecalculateNormals() {
  // Must come before the indexing below; when it throws, the old normals are still in place.
  CheckTriangles(m_triangles, m_vertices.size());
  m_normals.assign(m_vertices.size(), {});
  for (std::size_t i = 0; i < m_triangles.size(); i += 3) {
    const int* corners = &m_triangles[i];
    const Vector3 first = m_vertices[corners[0]];
    // The cross product is left at its full length, twice the triangle's area, so larger triangles
    // count for more. In the quad, corner 0 gets (0, 0, -1) from both triangles, and the sum (0,
    // 0, -2) is normalized to (0, 0, -1).
    const Vector3 normal = glm::cross(m_vertices[corners[1]] - first, m_vertices[corners[2]] - first);
    for (int corner = 0; corner < 3; ++corner) m_normals[corners[corner]] += normal;
  }
  for (Vector3& normal : m_normals) normal = Normalized(normal);
  Recharge();
}

void Mesh::Recharge() {
  m_charge.Set(ChargedBytes(m_vertices) + ChargedBytes(m_uv) + ChargedBytes(m_colors) +
               ChargedBytes(m_normals) + ChargedBytes(m_boneWeights) + ChargedBytes(m_triangles) +
               ChargedBytes(m_subMeshStarts));
}

bool Mesh::isValid() const {
  return AreTriangles(m_triangles, m_vertices.size());
}

const Bounds& Mesh::bounds() const {
  Refresh();
  return m_bounds;
}

Ref<Mesh> Mesh::Copy() const {
  auto copy = New<Mesh>();
  copy->SetName(name());
  copy->m_vertices = m_vertices;
  copy->m_uv = m_uv;
  copy->m_colors = m_colors;
  copy->m_normals = m_normals;
  copy->m_boneWeights = m_boneWeights;
  copy->m_triangles = m_triangles;
  copy->m_subMeshStarts = m_subMeshStarts;
  // The lists were assigned without Set, so nothing has been charged yet. The built geometry is
  // not copied; the copy makes its own on first use.
  copy->Recharge();
  return copy;
}

void Mesh::Clear() {
  CombineMeshes({});
}

// The result is gathered in local lists, so this mesh may itself be one of the parts. Null and
// invalid parts are skipped.
void Mesh::CombineMeshes(const std::vector<Placed>& parts) {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  for (const auto& [mesh, transform] : parts) {
    if (!mesh || !mesh->isValid()) continue;
    // The indices go in before the part's vertices, while the size is still the offset: after a
    // part with 4 vertices, index 0 becomes 4.
    for (int index : mesh->m_triangles) triangles.push_back(index + vertices.size());
    for (std::size_t i = 0; i < mesh->m_vertices.size(); ++i) {
      vertices.push_back(MultiplyPoint(transform, mesh->m_vertices[i]));
      uv.push_back(EntryOr(mesh->m_uv, i, {}));
      colors.push_back(EntryOr(mesh->m_colors, i, kWhite));
    }
  }
  SetVertices(std::move(vertices));
  SetUv(std::move(uv));
  SetColors(std::move(colors));
  SetTriangles(std::move(triangles));
  // These lists would no longer fit the new vertices. Without starts, the result is a single
  // sub-mesh.
  m_normals.clear();
  m_boneWeights.clear();
  m_subMeshStarts.clear();
  Recharge();
}

std::span<const Geometry> Mesh::subMeshes() const {
  Refresh();
  return m_subMeshes;
}

void Mesh::Refresh() const {
  // The version is noted before the work, so an invalid mesh logs its error once for each version
  // and not on each draw.
  if (std::exchange(m_refreshedVersion, m_version) == m_version) return;
  m_subMeshes.resize(m_subMeshStarts.size() + 1);
  for (Geometry& subMesh : m_subMeshes) subMesh.Clear();

  Geometry& first = m_subMeshes.front();
  for (std::size_t i = 0; i < m_vertices.size(); ++i) {
    first.AddVertex({m_vertices[i], EntryOr(m_uv, i, {}), ToColor32(EntryOr(m_colors, i, kWhite))});
  }
  // Taken before the check, so an invalid mesh still has bounds although its geometries have no
  // indices.
  m_bounds = first.CalculateBounds();
  if (!isValid()) {
    Log::Error("The mesh \"{}\" has triangles that name missing vertices", name());
    return;
  }

  const int total = m_triangles.size();
  int start = 0;
  for (std::size_t i = 0; i < m_subMeshes.size(); ++i) {
    // Ends are rounded down to whole triangles and never go back before the start. With 12 indices
    // and starts {7, 3}, the sub-meshes cover 0 to 6, nothing, and 6 to 12; the last has no entry
    // and runs to the total.
    const int end = std::clamp(EntryOr(m_subMeshStarts, i, total) / 3 * 3, start, total);
    if (i > 0) m_subMeshes[i].vertices = first.vertices;
    m_subMeshes[i].indices.assign(m_triangles.begin() + start, m_triangles.begin() + end);
    start = end;
  }
}

void Mesh::Describe(ClassBuilder<Mesh>& type) {
  constexpr Use kBoth = kSaved | kScript;
  type.Constructor<>()
      .StaticProperty("quad", &Mesh::quad)
      .Property("vertices", &Mesh::vertices, &Mesh::SetVertices, kBoth)
      .Property("uv", &Mesh::uv, &Mesh::SetUv, kBoth)
      .Property("colors", &Mesh::colors, &Mesh::SetColors, kBoth)
      .Property("triangles", &Mesh::triangles, &Mesh::SetTriangles, kBoth)
      .Field("subMeshStarts", &Mesh::m_subMeshStarts, kSaved)
      .Field("boneWeights", &Mesh::m_boneWeights, kSaved)
      .Property("normals", &Mesh::normals)
      .Property("vertexCount", &Mesh::vertexCount)
      .Property("bounds", &Mesh::bounds)
      .Method("RecalculateNormals", &Mesh::RecalculateNormals)
      .Method("Clear", &Mesh::Clear);
}

}  // namespace engine
