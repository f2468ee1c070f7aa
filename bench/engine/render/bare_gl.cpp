/*
 * Draws batches of textured quads with as few GL calls as it can. The constructor prepares the
 * program and the picture's texture. A batch then runs from `Begin`, which binds the target and
 * sets the GL state, through `AddQuad`, which collects vertices in memory, to `Draw`, which
 * submits and empties them. `Begin` must come first, because `AddQuad` scales by the target size
 * that it stores.
 */
#include "bare_gl.h"

#include "engine/device/gl_context.h"

namespace bench {
namespace {

using namespace engine;

// One attribute carries everything: the position, already in clip space, in `xy` and the texture
// coordinate in `zw`.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 vertex;
out vec2 uv;
void main() {
  gl_Position = vec4(vertex.xy, 0.0, 1.0);
  uv = vertex.zw;
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform vec4 tint;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv) * tint; })";

// Leaves the new texture bound. Null `pixels` only reserves storage, as for a render target.
GLuint NewTexture(int width, int height, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // GL's default filter wants mipmaps; with only one level here, the texture would be incomplete
  // without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void Attach(GLuint program, GLenum stage, const char* text) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
}

}  // namespace

BareGl::BareGl(const Picture& picture) : m_halfQuad(Vector2(picture.width, picture.height) / 2.f) {
  RequireGlContext();
  m_program = glCreateProgram();
  Attach(m_program, GL_VERTEX_SHADER, kVertexShader);
  Attach(m_program, GL_FRAGMENT_SHADER, kFragmentShader);
  glLinkProgram(m_program);
  // Locations exist only once the program is linked.
  m_tint = glGetUniformLocation(m_program, "tint");
  m_texture = NewTexture(picture.width, picture.height, picture.pixels.data());
}

GLuint BareGl::NewTarget(int width, int height) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         NewTexture(width, height, nullptr), 0);
  return framebuffer;
}

// Sets all the state it needs every time, because the engine draws in the same context between two
// batches.
void BareGl::Begin(GLuint framebuffer, Vector2 size) {
  m_halfTarget = size / 2.f;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
  glEnable(GL_BLEND);
  // Alpha has a source factor of its own so that coverage adds up: 0.5 over 0.5 gives 0.75, where
  // `GL_SRC_ALPHA` would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glEnableVertexAttribArray(0);
  // Other drawing may have left these arrays enabled, and the draw call would then read through
  // their old pointers.
  glDisableVertexAttribArray(1);
  glDisableVertexAttribArray(2);
  SetTint(kWhite);
}

void BareGl::SetTint(const Color& color) {
  // Goes to the program in use, so it must follow `Begin`. The tint holds for the whole draw call,
  // not for single quads.
  glUniform4f(m_tint, color.r, color.g, color.b, color.a);
}

void BareGl::AddQuad(Vector2 center) {
  // Runs before the corners are added, so the size is the quad's first index: the second quad gets
  // 4, 5, 6, 6, 7, 4. Indices have 16 bits, which limits a batch to 16,384 quads.
  for (int corner : {0, 1, 2, 2, 3, 0}) m_indices.push_back(m_vertices.size() + corner);
  for (Vector2 uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    // Turns pixels into clip space. For a picture of 64 centred at (32, 32) on a target of 512,
    // the corners run from -1 to -0.75.
    m_vertices.emplace_back((center + (uv * 2.f - 1.f) * m_halfQuad) / m_halfTarget - 1.f, uv);
  }
}

void BareGl::Draw() {
  // Both pointers are to client memory, which GL takes them for only while no vertex or index
  // buffer is bound. The data is read during the draw call, so the vectors can be emptied straight
  // after and keep their capacity.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, m_vertices.data());
  glDrawElements(GL_TRIANGLES, m_indices.size(), GL_UNSIGNED_SHORT, m_indices.data());
  m_vertices.clear();
  m_indices.clear();
}

}  // namespace bench
