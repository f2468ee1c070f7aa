#include "shell/ui/advanced_image.h"

#include <algorithm>

#include "shell/utils/geometry.h"

namespace playpen {
namespace {

using namespace engine;

/// A column or a row of the mesh, and what it shows of the texture.
struct Band {
  float from;
  float to;
  float uvFrom;
  float uvTo;

  /// The part between two fractions of it.
  Band Part(float start, float end) const {
    return {Lerp(from, to, start), Lerp(from, to, end), Lerp(uvFrom, uvTo, start), Lerp(uvFrom, uvTo, end)};
  }

  void Reflect(const Band& other) {
    uvFrom = other.uvTo;
    uvTo = other.uvFrom;
  }
};

using Bands = std::vector<Band>;
enum Axis { kAcross, kUp };

Band Whole(const Rect& area, const Rect& uv, Axis axis) {
  return {area.min()[axis], area.max()[axis], uv.min()[axis], uv.max()[axis]};
}

/// It is the left and the top that are drawn as they are.
void MirrorEnds(Bands& bands, Axis axis) {
  axis == kAcross ? bands.back().Reflect(bands.front()) : bands.front().Reflect(bands.back());
}

Bands SimpleBands(const Band& whole, Axis axis, bool mirror) {
  if (!mirror) return {whole};
  const float middle = (whole.from + whole.to) / 2;
  Bands halves = {{whole.from, middle, whole.uvFrom, whole.uvTo},
                  {middle, whole.to, whole.uvFrom, whole.uvTo}};
  MirrorEnds(halves, axis);
  return halves;
}

Bands FrameBands(const Band& whole, float start, float end) {
  const float innerEnd = std::max(start, 1 - end);
  return {whole.Part(0, start), whole.Part(start, innerEnd), whole.Part(innerEnd, 1)};
}

Bands SlicedBands(const NineSlice& slice, Axis axis, bool mirror) {
  const Band outer = Whole(slice.area, slice.outerUv, axis);
  const Band inner = {outer.from + slice.border[axis], outer.to - slice.border[axis + 2],
                      slice.innerUv.min()[axis], slice.innerUv.max()[axis]};
  Bands bands = {{outer.from, inner.from, outer.uvFrom, inner.uvFrom},
                 inner,
                 {inner.to, outer.to, inner.uvTo, outer.uvTo}};
  if (mirror) MirrorEnds(bands, axis);
  return bands;
}

/// A quad for each cell that has an area; a hollow grid of three by three has none in the middle.
void AddGrid(Geometry& mesh, const Bands& columns, const Bands& rows, Color color, bool hollow) {
  for (const Band& row : rows) {
    for (const Band& column : columns) {
      const Rect cell = Rect::FromCorners({column.from, row.from}, {column.to, row.to});
      const Rect uv = Rect::FromCorners({column.uvFrom, row.uvFrom}, {column.uvTo, row.uvTo});
      const bool isHole = hollow && &row == &rows[1] && &column == &columns[1];
      if (!cell.isEmpty() && !isHole) mesh.AddQuad(cell, uv, ToColor32(color));
    }
  }
}

bool Covers(const Geometry& mesh, Vector2 point) {
  const auto corner = [&](std::size_t index) { return Vector2(mesh.vertices[mesh.indices[index]].position); };
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    if (QVUtils::IsPointInPoly(point, {corner(i), corner(i + 1), corner(i + 2)})) return true;
  }
  return false;
}

}  // namespace

void AdvancedImage::OnPopulateMesh(Geometry& mesh) {
  if (!m_EnabledPopulateMesh) return;
  if (!sprite()) {
    Image::OnPopulateMesh(mesh);
  } else if (type() == ImageType::Sliced && sprite()->hasBorder()) {
    AddSliced(mesh);
  } else if (type() == ImageType::Simple && m_IsUseSpriteMesh) {
    mesh = SpritePolygon();
  } else if (fillCenter()) {
    AddSimple(mesh);
  } else {
    AddFrame(mesh);
  }
}

void AdvancedImage::AddSimple(Geometry& mesh) const {
  const auto bands = [&](Axis axis, bool mirror) {
    return SimpleBands(Whole(DrawingArea(), sprite()->outerUv(), axis), axis, mirror);
  };
  AddGrid(mesh, bands(kAcross, m_HorizontalMirror), bands(kUp, m_VerticalMirror), color(), false);
}

void AdvancedImage::AddFrame(Geometry& mesh) const {
  const auto bands = [&](Axis axis) {
    return FrameBands(Whole(DrawingArea(), sprite()->outerUv(), axis), m_FillBorders[axis],
                      m_FillBorders[axis + 2]);
  };
  AddGrid(mesh, bands(kAcross), bands(kUp), color(), true);
}

void AdvancedImage::AddSliced(Geometry& mesh) const {
  NineSlice slice = sprite()->Slice(area(), spritePixelsPerUnit());
  if (m_HorizontalMirror) slice.border.z = slice.border.x;
  if (m_VerticalMirror) slice.border.y = slice.border.w;
  slice.border = FitBorder(slice.border, slice.area.size());
  AddGrid(mesh, SlicedBands(slice, kAcross, m_HorizontalMirror), SlicedBands(slice, kUp, m_VerticalMirror),
          color(), !fillCenter());
}

Geometry AdvancedImage::SpritePolygon() const {
  const Bounds from = sprite()->bounds();
  const Rect to = DrawingArea();
  Geometry polygon = sprite()->geometry();
  for (Vertex& vertex : polygon.vertices) {
    const Vector2 share = SafeDivide(vertex.position - from.min(), from.size);
    vertex.position = {to.min() + share * to.size(), 0};
    vertex.color = ToColor32(color());
  }
  return polygon;
}

bool AdvancedImage::HitTest(Vector2 screenPoint, const Ref<Camera>& camera) const {
  const auto rect = rectTransform();
  const std::optional<Vector2> touched = rect->ScreenPointToLocalPoint(screenPoint, camera);
  if (!touched || hitScale.x == 0 || hitScale.y == 0) return false;
  const Vector3 offset = rect->TransformVector({*touched, 0}) / Vector3(hitScale, 1);
  const Vector2 local = rect->InverseTransformVector(offset);
  if (useSpriteHitArea && sprite()) return Covers(SpritePolygon(), local);
  if (hitArea) return hitArea->OverlapPoint(rect->position() + offset);
  return area().Contains(local);
}

void AdvancedImage::Describe(ClassBuilder<AdvancedImage>& type) {
  using Self = AdvancedImage;
  type.Property("visible", &Self::visible, &Self::SetVisible, kSaved)
      .Property("enabledPopulateMesh", &Self::enabledPopulateMesh, &Self::SetEnabledPopulateMesh, kSaved)
      .Property("IsUseSpriteMesh", &Self::IsUseSpriteMesh, &Self::SetIsUseSpriteMesh, kSaved)
      .Property("horizontalMirror", &Self::horizontalMirror, &Self::SetHorizontalMirror, kSaved)
      .Property("verticalMirror", &Self::verticalMirror, &Self::SetVerticalMirror, kSaved)
      .Property("fillBorders", &Self::fillBorders, &Self::SetFillBorders, kSaved)
      .Field("useSpriteHitArea", &Self::useSpriteHitArea, kSaved)
      .Field("hitArea", &Self::hitArea, kSaved)
      .Field("hitScale", &Self::hitScale, kSaved);
}

}  // namespace playpen
