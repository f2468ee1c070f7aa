#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

/// Channels outside 0 to 1 are clamped.
Color32 ToColor32(const Color& color);
Color ToColor(Color32 color);
Color32 operator*(Color32 a, Color32 b);

inline constexpr Color32 kWhite32{255, 255, 255, 255};

/// All of a texture, in texture coordinates: (0, 0) is its lower-left corner.
inline constexpr Rect kWholeTexture{0, 0, 1, 1};

struct Vertex {
  Vector3 position;
  Vector2 uv;
  Color32 color = kWhite32;
};

/// A picture whose corners keep their size while its edges and centre stretch.
struct NineSlice {
  Rect area;
  Vector4 border;  ///< Left, bottom, right, top, in the units of `area`; shrunk in proportion where they do
                   ///< not fit.
  Rect outerUv = kWholeTexture;
  Rect innerUv = kWholeTexture;  ///< Of the centre cell.
  bool fillCenter = true;
};

/// Triangles ready to be drawn: what sprites, meshes, texts, widgets and particles all come down to.
struct Geometry {
  /// Keeps the memory, so that rebuilding allocates nothing.
  void Clear();
  bool empty() const { return indices.empty(); }

  /// Answers the index of the new vertex.
  std::uint32_t AddVertex(const Vertex& vertex);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// The corners run around the quad.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  /// From the lower-left corner, clockwise. A negative size of `uv` mirrors the picture.
  void AddQuad(const Rect& area, const Rect& uv = kWholeTexture, Color32 color = kWhite32);
  /// One quad for each cell that has an area.
  void AddNineSlice(const NineSlice& slice, Color32 color = kWhite32);

  Bounds CalculateBounds() const;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  ///< Three for each triangle, all inside `vertices`.
};

/// Shrinks each pair of opposite borders (left, bottom, right, top) in proportion until it fits into `size`.
Vector4 FitBorder(Vector4 border, Vector2 size);

}  // namespace engine
