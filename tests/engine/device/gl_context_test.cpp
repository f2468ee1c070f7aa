/*
 * Checks that the drawing surface takes the size asked for and that GL objects survive a change of
 * size.
 */
#include "engine/device/gl_context.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/device/window.h"

namespace engine {
namespace {

using Pixel = std::array<GLubyte, 4>;

Pixel ClearAndRead(int x, int y) {
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Pixel pixel{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

TEST(GlContext, FollowsTheScreensSizeAndKeepsItsObjects) {
  constexpr Pixel kMagenta = {255, 0, 255, 255};
  window::RequireSurface(64, 32);
  EXPECT_EQ(ClearAndRead(63, 31), kMagenta);
  // This place lies outside 64 by 32, so the zeroes that ClearAndRead starts with are expected
  // back.
  EXPECT_EQ(ClearAndRead(99, 199), Pixel{});
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // glIsTexture knows a generated name only once it has been bound.
  glBindTexture(GL_TEXTURE_2D, texture);

  window::RequireSurface(100, 200);
  EXPECT_EQ(ClearAndRead(99, 199), kMagenta);
  EXPECT_TRUE(glIsTexture(texture));
  GLint stencilBits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  EXPECT_EQ(stencilBits, 8);
}

}  // namespace
}  // namespace engine
