#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace bench {

/// Tinted, blended quads of one picture, written straight against GL: what the engine is measured against.
class BareGl {
 public:
  explicit BareGl(const engine::Picture& picture);

  /// A new framebuffer with a texture of that size.
  static GLuint NewTarget(int width, int height);

  void Begin(GLuint framebuffer, engine::Vector2 size);
  void SetTint(const engine::Color& color);
  /// In pixels from the bottom left.
  void AddQuad(engine::Vector2 center);
  /// Draws the quads added so far in one call.
  void Draw();

 private:
  GLuint m_program;
  GLuint m_texture;
  GLint m_tint;
  engine::Vector2 m_halfQuad;
  engine::Vector2 m_halfTarget;
  std::vector<engine::Vector4> m_vertices;  ///< Position and texture coordinate.
  std::vector<GLushort> m_indices;
};

}  // namespace bench
