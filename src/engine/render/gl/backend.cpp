/*
 * Wraps OpenGL ES objects and turns the engine's render state into GL calls. To draw, a program is
 * put in use, textures are bound, `Aim` picks the surface and its rectangles, and `Draw` applies
 * the state and sends the triangles. Drawing marks a surface's depth and stencil as used, and
 * clearing the whole of it takes the marks away, which lets later clears and depth tests be left
 * out. Textures remember their last filter and wrap so as to set them only on a change.
 */
#include "engine/render/gl/backend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/device/gl_context.h"

namespace engine::gl {
namespace {

// Each table is in the order of the enumeration that it translates.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

/// Textures are created and filled on a unit that no material reaches, so that this never unbinds one.
constexpr GLenum kWorkUnit = GL_TEXTURE15;

/// Scripts can put any number into a material; one that is out of range counts as the first.
template <class Enum, std::size_t N>
GLenum Translate(const GLenum (&table)[N], Enum value) {
  // A negative number turns into a huge unsigned one, so the single comparison below catches both
  // ends.
  const auto index = static_cast<std::size_t>(value);
  return table[index < N ? index : 0];
}

void Enable(GLenum capability, bool on) {
  on ? glEnable(capability) : glDisable(capability);
}

void ApplyBlending(const RenderState& state) {
  const GLenum source = Translate(kBlendFactors, state.source);
  const GLenum destination = Translate(kBlendFactors, state.destination);
  // One and zero would just replace what is there, so blending can be off.
  Enable(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
  // Coverage adds up by itself; weighting it by alpha too would leave holes in what was opaque.
  glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
  glColorMask(state.writeColor, state.writeColor, state.writeColor, state.writeColor);
}

void ApplyDepth(Surface& surface, const RenderState& state) {
  surface.depthInUse |= state.writeDepth;
  // GL writes no depth while the test is off, so writing needs it on even if nothing is to be
  // compared; `GL_ALWAYS` then lets everything pass. A mere test against unused depth would pass
  // everywhere and is left out.
  Enable(GL_DEPTH_TEST, state.writeDepth || (state.testDepth && surface.depthInUse));
  glDepthFunc(state.testDepth ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(state.writeDepth);
}

void ApplyStencil(Surface& surface, const RenderState& state) {
  const GLenum comparison = Translate(kComparisons, state.stencilTest);
  const bool writes = state.stencilTest != CompareFunction::Disabled && state.stencilPass != StencilOp::Keep;
  // A comparison that always passes still needs the stencil test when it writes, because GL
  // changes the stencil only while the test is on.
  const bool used = writes || comparison != GL_ALWAYS;
  surface.stencilInUse |= writes;
  Enable(GL_STENCIL_TEST, used);
  if (!used) return;
  glStencilFunc(comparison, state.stencilReference, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, Translate(kStencilOps, state.stencilPass));
}

template <class ReadLog>
std::string InfoLog(GLuint object, ReadLog read) {
  std::string log(2048, '\0');
  GLsizei length = 0;
  read(object, log.size(), &length, log.data());
  // `length` leaves out the closing zero. Logs that do not fit into the buffer are cut short.
  log.resize(length);
  return log;
}

/// Answers the compiler's complaints when it fails.
std::string Attach(GLuint program, GLenum stage, const char* text) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  std::string complaints = compiled ? "" : InfoLog(shader, glGetShaderInfoLog);
  // A shader that failed to compile is attached too: linking then fails, and the constructor of
  // `Program` throws with the complaints.
  glAttachShader(program, shader);
  // An attached shader is only marked here; GL frees it together with the program.
  glDeleteShader(shader);
  return complaints;
}

GLenum Layout(TextureObject::Format format) {
  return format == TextureObject::Format::Rgba ? GL_RGBA : GL_RED;
}

void BindForWork(GLuint texture) {
  glActiveTexture(kWorkUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of one-byte pixels follow each other without gaps. With GL's default of 4, a row of 5
  // pixels would be taken to fill 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& other) const {
  const int left = std::max(x, other.x);
  const int bottom = std::max(y, other.y);
  // Rectangles that do not meet give a size of 0, never a negative one: x 0 to 10 against 20 to 25
  // gives 10 - 20 = -10, raised to 0.
  return {left, bottom, std::max(std::min(x + width, other.x + other.width) - left, 0),
          std::max(std::min(y + height, other.y + other.height) - bottom, 0)};
}

Handle::Handle() {
  // Runs before the body of any derived constructor, and so before its first GL call.
  RequireGlContext();
}

TextureObject::TextureObject(int width, int height, Format format, const void* pixels) : m_format(format) {
  const bool rgba = format == Format::Rgba;
  // GL leaves a texture's contents undefined when it is given no pixels, so zeros are sent
  // instead.
  const std::string zeros(
      pixels ? 0 : static_cast<std::size_t>(width) * height * (rgba ? sizeof(Color32) : 1), '\0');
  glGenTextures(1, &m_id);
  BindForWork(m_id);
  glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, width, height, 0, Layout(format), GL_UNSIGNED_BYTE,
               pixels ? pixels : zeros.data());
  if (rgba) return;
  // Shaders see red, green and blue as 1 and the stored byte as alpha: a coverage of 255 reads as
  // opaque white.
  for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
    glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

TextureObject::~TextureObject() {
  glDeleteTextures(1, &m_id);
}

// Changes only the full-size level; the smaller ones keep the old pixels until `BuildMipmaps` runs
// again.
void TextureObject::Upload(const PixelRect& area, const void* pixels) {
  BindForWork(m_id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, Layout(m_format),
                  GL_UNSIGNED_BYTE, pixels);
}

void TextureObject::BuildMipmaps() {
  BindForWork(m_id);
  glGenerateMipmap(GL_TEXTURE_2D);
  m_hasMipmaps = true;
  // 0 is no GL filter, so the next `Bind` sets both filters anew.
  m_filter = 0;
}

void TextureObject::Bind(int unit, FilterMode filter, TextureWrapMode wrap) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, m_id);

  const GLint near = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint mipmapped =
      filter == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  // A mipmap filter on a texture without mipmaps would make it incomplete, and sampling it would
  // not give its pixels.
  const GLint far = m_hasMipmaps && filter != FilterMode::Point ? mipmapped : near;
  // Remembering `far` is enough for both filters, because it is `GL_NEAREST` exactly when `near`
  // is.
  if (std::exchange(m_filter, far) != far) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, far);
  }
  const GLint edge = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  if (std::exchange(m_wrap, edge) != edge) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
  }
}

Framebuffer::Framebuffer(const TextureObject& color, int width, int height, bool withDepth) {
  glGenFramebuffers(1, &m_id);
  glBindFramebuffer(GL_FRAMEBUFFER, m_id);
  // The texture is attached but not owned, so the caller must keep it alive for as long as this
  // framebuffer is drawn on.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id(), 0);
  // Depth starts out marked as used, as a new renderbuffer holds undefined values. Otherwise the
  // clear at the end would return without doing anything; once done, it resets both marks.
  surface = {m_id, width, height, withDepth, withDepth};
  if (!withDepth) return;
  glGenRenderbuffers(1, &m_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  ClearDepthAndStencil(surface, surface.area());
}

Framebuffer::~Framebuffer() {
  glDeleteFramebuffers(1, &m_id);
  // Without depth the name is 0, which GL ignores.
  glDeleteRenderbuffers(1, &m_depth);
}

Program::Program(const char* vertexShader, const std::string& fragmentShader) {
  m_id = glCreateProgram();
  std::string complaints = Attach(m_id, GL_VERTEX_SHADER, vertexShader);
  complaints += Attach(m_id, GL_FRAGMENT_SHADER, fragmentShader.c_str());
  glLinkProgram(m_id);
  GLint linked = GL_FALSE;
  glGetProgramiv(m_id, GL_LINK_STATUS, &linked);
  if (!linked) {
    // The linker's log matters only when both shaders compiled; otherwise their own messages name
    // the cause.
    if (complaints.empty()) complaints = InfoLog(m_id, glGetProgramInfoLog);
    // A constructor that throws gets no destructor call, so the program has to be deleted by hand.
    glDeleteProgram(m_id);
    throw std::runtime_error(complaints);
  }
  m_viewProjection = Location("viewProjection");
}

Program::~Program() {
  glDeleteProgram(m_id);
}

int Program::Location(const std::string& uniform) const {
  return glGetUniformLocation(m_id, uniform.c_str());
}

void Program::Use(const Matrix4& viewProjection) const {
  glUseProgram(m_id);
  glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
}

// GL ignores location -1, so uniforms that the program does not use need no check here or in
// `SetFloats`.
void Program::SetInt(int location, int value) {
  glUniform1i(location, value);
}

void Program::SetFloats(int location, int count, const float* values) {
  constexpr decltype(&glUniform1fv) kSetters[] = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
  // `count` must be 1 to 4, as it picks the setter directly.
  kSetters[count - 1](location, 1, values);
}

void Aim(const Surface& surface, const PixelRect& viewport, const PixelRect& scissor) {
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // A scissor that covers the whole surface cuts nothing off, so the test is switched off.
  Enable(GL_SCISSOR_TEST, scissor != surface.area());
  glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

// `vertices` must not be empty, since the attribute pointers are taken from its first element.
void Draw(Surface& surface, const RenderState& state, std::span<const Vertex> vertices,
          std::span<const std::uint32_t> indices) {
  ApplyBlending(state);
  ApplyDepth(surface, state);
  ApplyStencil(surface, state);
  // The arrays stay in main memory: they change every frame, and a software rasteriser reads them in place.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].position);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].uv);
  // `GL_TRUE` scales the colour bytes from 0 to 255 down to 0 to 1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices[0].color);
  for (GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
  // Tells GL that no index is above the last vertex, which the caller has to ensure.
  glDrawRangeElements(GL_TRIANGLES, 0, vertices.size() - 1, indices.size(), GL_UNSIGNED_INT, indices.data());
}

void ClearColor(const Surface& surface, const PixelRect& area, const Color& color) {
  // `glClear` heeds the scissor but not the viewport, so it is the scissor that confines the clear
  // to `area`.
  Aim(surface, area, area);
  // The colour mask holds for clears too, and the last draw may have left it off. The depth mask
  // below is set for the same reason.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void ClearDepthAndStencil(Surface& surface, const PixelRect& area) {
  if (!surface.depthInUse && !surface.stencilInUse) return;
  Aim(surface, area, area);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // After a partial clear, such as for a camera on half of the screen, the rest may still hold
  // values, so the marks stay.
  if (area != surface.area()) return;
  surface.depthInUse = false;
  surface.stencilInUse = false;
}

Picture Read(const Surface& surface, const PixelRect& area) {
  Picture picture(area.width, area.height);
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  // The bottom row comes first. Four bytes a pixel fit GL's default row alignment, so no padding
  // gets between the rows.
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  return picture;
}

void Finish() {
  glFinish();
}

}  // namespace engine::gl
