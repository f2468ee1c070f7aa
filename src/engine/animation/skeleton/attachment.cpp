/*
 * Turns attachments into triangles in the skeleton's space and copies them. A region keeps corners
 * worked out in advance, whereas a mesh sums its bone influences on each `AddTo`.
 */
#include "engine/animation/skeleton/attachment.h"

#include "engine/core/class.h"

namespace engine {
namespace {

// Places and texture points are both taken in this order, so corner `i` of one must match corner
// `i` of the other.
constexpr Vector2 kUnitCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

}  // namespace

template <class Kind>
Ref<Kind> Attachment::CloneAs() const {
  const auto clone = New<Kind>();
  clone->SetName(name());
  clone->color = color;
  clone->region = region;
  return clone;
}

// `AddTo` reads only the stored corners, so this must run after a change of pose or size. The
// middle of the untrimmed picture lies at the pose's origin: a width of 100 with 0.2 to 0.8 kept
// spans -30 to 30.
void RegionAttachment::UpdateCorners() {
  const Rect kept = region->KeptPart();
  const BoneMatrix toBone = BoneMatrix::Of(pose);
  for (std::size_t i = 0; i < m_corners.size(); ++i) {
    m_corners[i] = toBone.MapPoint((kept.min() + kept.size() * kUnitCorners[i] - 0.5f) * size);
  }
}

Ref<Attachment> RegionAttachment::Clone(bool) const {
  const auto clone = CloneAs<RegionAttachment>();
  clone->pose = pose;
  clone->size = size;
  // Copied so that the clone can be drawn without another `UpdateCorners`.
  clone->m_corners = m_corners;
  return clone;
}

void RegionAttachment::AddTo(Geometry& geometry, std::span<const BoneMatrix> bones, int bone,
                             Color32 tint) const {
  const auto corner = [&](int i) {
    return Vertex{Vector3(bones[bone].MapPoint(m_corners[i]), 0), region->ToPage(kUnitCorners[i]), tint};
  };
  geometry.AddQuad(corner(0), corner(1), corner(2), corner(3));
}

Ref<Attachment> MeshAttachment::Clone(bool linked) const {
  const auto clone = CloneAs<MeshAttachment>();
  // With a shared shape, a change to its points shows in both meshes.
  clone->shape = linked ? shape : std::make_shared<Shape>(*shape);
  return clone;
}

void MeshAttachment::AddTo(Geometry& geometry, std::span<const BoneMatrix> bones, int bone,
                           Color32 tint) const {
  const Rect kept = region->KeptPart();
  // The geometry may already hold vertices, so the shape's indices are shifted: with 4 there,
  // index 2 becomes 6.
  const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
  for (const Point& point : shape->points) {
    Vector2 position;
    for (const Influence& influence : point.influences) {
      // A script may have put this attachment on a skeleton with fewer bones.
      const bool isOwnBone = influence.bone != Influence::kSlotBone && influence.bone < std::ssize(bones);
      // The weights are used as they are, not normalised, so they must add up to 1 for the vertex
      // to keep its place.
      position += bones[isOwnBone ? influence.bone : bone].MapPoint(influence.position) * influence.weight;
    }
    // Points refer to the untrimmed picture but `ToPage` wants the stored part: with 0.2 to 0.8
    // kept, 0.35 becomes 0.25.
    geometry.AddVertex({Vector3(position, 0), region->ToPage((point.uv - kept.min()) / kept.size()), tint});
  }
  for (const int index : shape->triangles) geometry.indices.push_back(first + index);
}

void Attachment::Describe(ClassBuilder<Attachment>& type) {
  type.Field("color", &Attachment::color, kScript).Property("region", &Attachment::region);
}

}  // namespace engine
