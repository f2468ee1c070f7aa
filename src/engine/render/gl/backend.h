#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/picture.h"
#include "engine/render/render_state.h"

/// The only code that talks to OpenGL ES. Every call sets the state that it needs, so none depends on
/// another.
namespace engine::gl {

/// A rectangle of pixels, counted from the bottom left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect Intersect(const PixelRect& other) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// Owns the name of one GL object.
class Handle {
 public:
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  unsigned id() const { return m_id; }

 protected:
  Handle();
  ~Handle() = default;
  unsigned m_id = 0;
};

class TextureObject : public Handle {
 public:
  enum class Format {
    Rgba,
    Coverage,  ///< One byte a pixel, read as the alpha of white.
  };

  /// Transparent when `pixels` is null.
  TextureObject(int width, int height, Format format, const void* pixels);
  ~TextureObject();

  void Upload(const PixelRect& area, const void* pixels);
  void BuildMipmaps();
  void Bind(int unit, FilterMode filter, TextureWrapMode wrap);

 private:
  Format m_format;
  bool m_hasMipmaps = false;
  int m_filter = 0;
  int m_wrap = 0;
};

/// Something to draw on: the screen or a framebuffer. It remembers whether its depth and stencil hold
/// anything, because clearing and testing them costs a software rasteriser dearly and flat scenes need
/// neither.
struct Surface {
  PixelRect area() const { return {0, 0, width, height}; }

  unsigned framebuffer = 0;
  int width = 0;
  int height = 0;
  bool depthInUse = false;
  bool stencilInUse = false;
};

class Framebuffer : public Handle {
 public:
  Framebuffer(const TextureObject& color, int width, int height, bool withDepth);
  ~Framebuffer();

  Surface surface;

 private:
  unsigned m_depth = 0;
};

class Program : public Handle {
 public:
  /// Throws `std::runtime_error` with the compiler's message.
  Program(const char* vertexShader, const std::string& fragmentShader);
  ~Program();

  /// -1 for a uniform that the program does not use.
  int Location(const std::string& uniform) const;
  void Use(const Matrix4& viewProjection) const;

  // These set a uniform of the program in use.
  static void SetInt(int location, int value);
  static void SetFloats(int location, int count, const float* values);

 private:
  int m_viewProjection = -1;
};

/// Directs the next draws at `viewport` of the surface, and confines them to `scissor`.
void Aim(const Surface& surface, const PixelRect& viewport, const PixelRect& scissor);

/// Draws triangles with the program in use, at the surface last aimed at.
void Draw(Surface& surface, const RenderState& state, std::span<const Vertex> vertices,
          std::span<const std::uint32_t> indices);

void ClearColor(const Surface& surface, const PixelRect& area, const Color& color);
void ClearDepthAndStencil(Surface& surface, const PixelRect& area);

/// `area` must lie inside the surface.
Picture Read(const Surface& surface, const PixelRect& area);

/// Waits until everything sent so far has been drawn.
void Finish();

}  // namespace engine::gl
