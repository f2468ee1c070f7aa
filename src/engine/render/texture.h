#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/picture.h"
#include "engine/render/render_state.h"
#include "engine/scene/script_charge.h"

namespace engine {

namespace gl {
class Framebuffer;
class TextureObject;
struct Surface;
}  // namespace gl

class RenderTexture;

/// Pixels that materials sample. They reach the graphics device when they are first drawn.
class Texture : public Object {
 public:
  ~Texture() override;

  int width() const { return m_width; }
  int height() const { return m_height; }
  Vector2 size() const { return {m_width, m_height}; }

  FilterMode filterMode() const { return m_filterMode; }
  void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
  TextureWrapMode wrapMode() const { return m_wrapMode; }
  void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

  /// The bytes that it takes in main memory and on the device together.
  virtual std::size_t memorySize() const;

  /// For the render module: the up-to-date copy on the device.
  virtual gl::TextureObject& OnDevice() = 0;
  /// True only when that copy is known to have no transparency.
  virtual bool isOpaque() const { return false; }

  /// Has its draws watched, for pixels that may be let go of while nobody sees them: a draw that lies wholly
  /// outside its clip is left out, and each other one notes its frame.
  void WatchDrawing() { m_watched = true; }
  bool isWatched() const { return m_watched; }
  /// The last frame in which it was drawn where it could be seen, while it is watched; -1 before that.
  int seenFrame() const { return m_seenFrame; }
  /// For the render module.
  void NoteSeen(int frame) { m_seenFrame = frame; }

  static void Describe(ClassBuilder<Texture>& type);

 protected:
  /// Throws unless both sides lie between 1 and `kMaxPictureSide`.
  Texture(int width, int height);

  /// Its pixels twice, in main memory and on the device, to the script that made it.
  static std::size_t ChargedBytes(int width, int height) { return 2 * sizeof(Color32) * width * height; }

  int m_width;
  int m_height;
  ScriptCharge m_charge;
  std::unique_ptr<gl::TextureObject> m_onDevice;

 private:
  FilterMode m_filterMode = FilterMode::Bilinear;
  TextureWrapMode m_wrapMode = TextureWrapMode::Clamp;
  bool m_watched = false;
  int m_seenFrame = -1;
};

/// Where a picture's bytes come from, named in the error that bad ones log, how many pixels it may have, and
/// how many of them are kept.
struct PictureSource {
  std::string_view name;  ///< A file, an asset or a URL.
  long maxPixels = kMaxPicturePixels;
  PictureFit fit;
};

/// All keep four bytes a pixel; `RGB24` keeps every pixel opaque.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

/// A picture with pixel access. Pixels count from the bottom left, and changes show after `Apply`.
/// Pixel access throws once the texture is no longer readable.
class Texture2D : public Texture {
 public:
  /// Transparent black, or opaque black for `RGB24`.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
  explicit Texture2D(Picture picture, bool mipmaps = false);

  /// A new texture from the bytes of a PNG or JPEG file; nothing, with a logged error, for bad ones.
  static Ref<Texture2D> Decode(std::string_view bytes, const PictureSource& source = {});

  static Ref<Texture2D> whiteTexture();
  static Ref<Texture2D> blackTexture();

  TextureFormat format() const { return m_format; }
  bool isReadable() const { return m_readable; }

  /// Takes the size and pixels of a PNG or JPEG file. Bad bytes log an error, change nothing and answer
  /// false.
  bool LoadImage(std::string_view bytes, bool markNonReadable = false);
  bool LoadImage(std::string_view bytes, const PictureSource& source, bool markNonReadable = false);
  std::string EncodeToPNG() const;

  const Picture& picture() const;
  /// Takes the size and pixels of the picture; needs no `Apply`.
  void SetPicture(Picture picture);
  /// Lets go of its pixels, in main memory and on the device, and keeps its size: until `SetPicture` gives
  /// it pixels again it is drawn transparent, takes no memory, and its pixels cannot be read.
  void DropPixels();
  bool hasPixels() const { return !m_dropped; }

  /// A place outside the texture is clamped or repeated, as the wrap mode says.
  Color GetPixel(int x, int y) const;
  /// A place outside the texture is ignored.
  void SetPixel(int x, int y, const Color& color);
  /// Row after row.
  std::vector<Color> GetPixels() const;
  /// Throws unless there is one colour for each pixel.
  void SetPixels(const std::vector<Color>& colors);

  /// Copies `area` of a render target (null: the screen) to (x, y) of this texture, as far as it fits. What
  /// lies outside the target is left out, with a logged error.
  void ReadPixels(const Ref<RenderTexture>& source, const Rect& area, int x = 0, int y = 0);
  /// The same from `RenderTexture::active()`.
  void ReadPixels(const Rect& area, int x = 0, int y = 0);

  void Apply(bool markNonReadable = false);

  std::size_t memorySize() const override;
  gl::TextureObject& OnDevice() override;
  bool isOpaque() const override { return m_opaque && !m_changed; }

  static void Describe(ClassBuilder<Texture2D>& type);

 private:
  void RequireReadable() const;
  void KeepFormat();

  Picture m_picture;
  TextureFormat m_format = TextureFormat::RGBA32;
  bool m_mipmaps;
  bool m_readable = true;
  bool m_changed = true;
  bool m_opaque = false;
  bool m_dropped = false;
};

/// A texture that cameras and `Graphics` draw into. It starts transparent.
class RenderTexture : public Texture {
 public:
  /// With `depthBits` above 0 it has a depth and a stencil buffer.
  RenderTexture(int width, int height, int depthBits = 0);
  ~RenderTexture() override;

  /// What `Texture2D::ReadPixels` reads when it is given no source; null stands for the screen.
  static Ref<RenderTexture> active();
  static void SetActive(Ref<RenderTexture> target);

  /// Frees its memory. Used again, it is transparent.
  void Release();

  gl::TextureObject& OnDevice() override;
  /// For the render module.
  gl::Surface& surface();

  static void Describe(ClassBuilder<RenderTexture>& type);

 private:
  bool m_withDepth;
  std::unique_ptr<gl::Framebuffer> m_framebuffer;
};

}  // namespace engine
