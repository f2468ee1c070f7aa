/*
 * Builds lists of vertices and indices for drawing, and converts and multiplies the colours that
 * go with them. The quad methods append four vertices and six indices, so that many shapes can
 * share one pair of lists. A nine-slice first has its border fitted to its area, then adds up to
 * nine such quads.
 */
#include "engine/render/geometry.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kFullChannel = 255;

std::uint8_t ToByte(float channel) {
  // The half rounds to the nearest byte, since the cast alone cuts off: 0.5 gives 127.5 + 0.5 =
  // 128.
  return static_cast<std::uint8_t>(Clamp01(channel) * kFullChannel + 0.5f);
}

std::uint8_t Multiply(int a, int b) {
  // Adding 127 before the division rounds to the nearest, and white changes nothing: 255 * x + 127
  // over 255 is x again. 128 times 128 gives 16511 / 255 = 64.
  return (a * b + kFullChannel / 2) / kFullChannel;
}

}  // namespace

Color32 ToColor32(const Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 color) {
  constexpr float kFull = kFullChannel;
  return {color.r / kFull, color.g / kFull, color.b / kFull, color.a / kFull};
}

Color32 operator*(Color32 a, Color32 b) {
  return {Multiply(a.r, b.r), Multiply(a.g, b.g), Multiply(a.b, b.b), Multiply(a.a, b.a)};
}

void Geometry::Clear() {
  vertices.clear();
  indices.clear();
}

std::uint32_t Geometry::AddVertex(const Vertex& vertex) {
  vertices.push_back(vertex);
  return vertices.size() - 1;
}

void Geometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Geometry::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const std::uint32_t first = vertices.size();
  vertices.insert(vertices.end(), {a, b, c, d});
  // Two triangles that share the diagonal from `a` to `c`. With four vertices already there, the
  // indices are 4, 5, 6 and 6, 7, 4.
  indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Geometry::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
  AddQuad({{area.x, area.y, 0}, {uv.x, uv.y}, color}, {{area.x, area.yMax(), 0}, {uv.x, uv.yMax()}, color},
          {{area.xMax(), area.yMax(), 0}, {uv.xMax(), uv.yMax()}, color},
          {{area.xMax(), area.y, 0}, {uv.xMax(), uv.y}, color});
}

void Geometry::AddNineSlice(const NineSlice& slice, Color32 color) {
  const Rect& area = slice.area;
  const Vector4 border = FitBorder(slice.border, area.size());
  // Four grid lines on each axis bound three cells. A width of 100 from x = 0 with borders 10 and
  // 20 puts them at 0, 10, 80 and 100.
  const Vector2 lines[] = {area.min(), area.min() + Vector2(border.x, border.y),
                           area.max() - Vector2(border.z, border.w), area.max()};
  const Vector2 uvs[] = {slice.outerUv.min(), slice.innerUv.min(), slice.innerUv.max(), slice.outerUv.max()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The same row and column pick a cell from either grid, which keeps each piece of the
      // picture with its place in the area.
      const auto cell = [&](const Vector2(&grid)[4]) {
        return Rect::FromCorners({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
      };
      const bool isCenter = row == 1 && column == 1;
      if (!cell(lines).isEmpty() && (slice.fillCenter || !isCenter)) AddQuad(cell(lines), cell(uvs), color);
    }
  }
}

Bounds Geometry::CalculateBounds() const {
  if (vertices.empty()) return {};
  Vector3 min = vertices[0].position;
  Vector3 max = min;
  // Goes over all vertices, including those that no triangle uses.
  for (const Vertex& vertex : vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  return Bounds::FromCorners(min, max);
}

Vector4 FitBorder(Vector4 border, Vector2 size) {
  for (int axis = 0; axis < 2; ++axis) {
    const float needed = border[axis] + border[axis + 2];
    const float room = std::max(size[axis], 0.f);
    // Also keeps 0 / 0 from arising when both the borders and the room are zero.
    if (needed <= room) continue;
    // Borders 30 and 10 in a room of 20 are halved to 15 and 5, so they meet without crossing.
    border[axis] *= room / needed;
    border[axis + 2] *= room / needed;
  }
  return border;
}

}  // namespace engine
