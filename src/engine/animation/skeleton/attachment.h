#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/animation/skeleton/atlas.h"
#include "engine/animation/skeleton/pose.h"
#include "engine/render/geometry.h"

namespace engine {

/// What a slot can show: a region of the atlas, on a shape that follows bones.
class Attachment : public Object {
 public:
  Color color = kWhite;

  /// Setting it keeps the shape, over which the new picture is stretched.
  Ref<SkeletonRegion> region;

  /// A `linked` clone of a mesh shares its shape with the original; any other clone has its own.
  virtual Ref<Attachment> Clone(bool linked = true) const = 0;

  /// Adds its triangles. `bones` map each bone's space to the skeleton's, and `bone` is the slot's.
  virtual void AddTo(Geometry& geometry, std::span<const BoneMatrix> bones, int bone, Color32 tint) const = 0;

  static void Describe(ClassBuilder<Attachment>& type);

 protected:
  template <class Kind>
  Ref<Kind> CloneAs() const;
};

/// A rectangle on one bone.
class RegionAttachment : public Attachment {
 public:
  BonePose pose;
  Vector2 size;  ///< Of the untrimmed picture, in the bone's units.

  /// Works the corners out from the pose, the size and the region's trimming.
  void UpdateCorners();

  Ref<Attachment> Clone(bool linked = true) const override;
  void AddTo(Geometry& geometry, std::span<const BoneMatrix> bones, int bone, Color32 tint) const override;

 private:
  std::array<Vector2, 4> m_corners;  ///< In the bone's space.
};

/// Triangles whose vertices follow the slot's bone, or several bones each.
class MeshAttachment : public Attachment {
 public:
  /// A vertex's place in the space of one bone, and that bone's share in it.
  struct Influence {
    static constexpr int kSlotBone = -1;

    int bone = kSlotBone;
    Vector2 position;
    float weight = 1;
  };

  struct Point {
    Vector2 uv;  ///< From (0, 0) at the bottom left of the untrimmed picture to (1, 1).
    std::vector<Influence> influences;
  };

  struct Shape {
    std::vector<Point> points;
    std::vector<int> triangles;
  };

  /// Never null.
  std::shared_ptr<Shape> shape = std::make_shared<Shape>();

  Ref<Attachment> Clone(bool linked = true) const override;
  void AddTo(Geometry& geometry, std::span<const BoneMatrix> bones, int bone, Color32 tint) const override;
};

}  // namespace engine
