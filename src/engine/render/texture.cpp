/*
 * Keeps pixels in main memory and brings them to the graphics device lazily. Edits to a
 * `Texture2D` touch only its picture; `Apply` or `SetPicture` raises `m_changed`, and the next
 * `OnDevice` uploads and clears it. A picture marked non-readable is given up at that upload,
 * after which its size remains but pixel access throws. A `RenderTexture` works the other way
 * round: it lives on the device alone, and `ReadPixels` brings parts of it back into a picture.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/class.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/gl/backend.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr int kPlainTextureSide = 4;
constexpr auto kRgba = gl::TextureObject::Format::Rgba;

struct SharedTextures {
  Ref<Texture2D> white;
  Ref<Texture2D> black;
  Ref<RenderTexture> active;
};

// `kept` is the slot itself, so the first request fills it and later ones share that texture. A
// change to its pixels would show for every user.
Ref<Texture2D> PlainTexture(Ref<Texture2D>& kept, const Color& color, const char* name) {
  if (!kept) {
    kept = New<Texture2D>(Picture(kPlainTextureSide, kPlainTextureSide, ToColor32(color)));
    kept->SetName(name);
  }
  return kept;
}

// In C++ the remainder takes the sign of the dividend, hence the second one. With size 4, place -1
// gives -1, then 3; place 5 gives 1. Clamped, they would be 0 and 3.
int Wrap(int place, int size, TextureWrapMode mode) {
  return mode == TextureWrapMode::Repeat ? (place % size + size) % size : std::clamp(place, 0, size - 1);
}

}  // namespace

Texture::Texture(int width, int height) : m_width(width), m_height(height) {
  // Comes before the charge, as a negative side would turn into a huge unsigned number there. A
  // texture of 256 x 256 is charged 2 * 4 * 65536 = 524288 bytes.
  CheckPictureSize(width, height);
  m_charge.Set(ChargedBytes(width, height));
}

// Defined here because the header only declares `gl::TextureObject`, and a `unique_ptr` needs the
// full type to delete it.
Texture::~Texture() = default;

std::size_t Texture::memorySize() const {
  // `sizeof` stands first so that the whole product is reckoned in `std::size_t` and not in `int`.
  return sizeof(Color32) * m_width * m_height;
}

void Texture::Describe(ClassBuilder<Texture>& type) {
  type.Property("width", &Texture::width)
      .Property("height", &Texture::height)
      .Field("filterMode", &Texture::m_filterMode)
      .Field("wrapMode", &Texture::m_wrapMode);
}

// The base class is built first, so a bad size throws before any pixels are allocated.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(width, height), m_picture(width, height), m_format(format), m_mipmaps(mipmaps) {
  KeepFormat();
}

// The base class reads the sides before `m_picture` takes the picture over.
Texture2D::Texture2D(Picture picture, bool mipmaps)
    : Texture(picture.width, picture.height), m_picture(std::move(picture)), m_mipmaps(mipmaps) {}

Ref<Texture2D> Texture2D::Decode(std::string_view bytes, const PictureSource& source) {
  // The size of 1 x 1 is a placeholder that `LoadImage` replaces.
  auto texture = New<Texture2D>(1, 1);
  return texture->LoadImage(bytes, source) ? texture : nullptr;
}

Ref<Texture2D> Texture2D::whiteTexture() {
  return PlainTexture(Slot<SharedTextures>().white, kWhite, "White");
}

Ref<Texture2D> Texture2D::blackTexture() {
  return PlainTexture(Slot<SharedTextures>().black, kBlack, "Black");
}

bool Texture2D::LoadImage(std::string_view bytes, bool markNonReadable) {
  return LoadImage(bytes, {}, markNonReadable);
}

bool Texture2D::LoadImage(std::string_view bytes, const PictureSource& source, bool markNonReadable) {
  try {
    // Decoding is finished before `SetPicture` starts, so bytes that fail to decode leave the old
    // size and pixels in place.
    SetPicture(DecodePicture(bytes, source.maxPixels, source.fit));
  } catch (const std::exception& error) {
    if (source.name.empty()) {
      Log::Error("Cannot load an image: {}", error.what());
    } else {
      Log::Error("Cannot load an image from {}: {}", source.name, error.what());
    }
    return false;
  }
  Apply(markNonReadable);
  return true;
}

std::string Texture2D::EncodeToPNG() const {
  return EncodePng(picture(), m_format != TextureFormat::RGB24);
}

const Picture& Texture2D::picture() const {
  RequireReadable();
  return m_picture;
}

void Texture2D::SetPicture(Picture picture) {
  CheckPictureSize(picture.width, picture.height);
  m_charge.Set(ChargedBytes(picture.width, picture.height));
  if (m_dropped || picture.width != m_width || picture.height != m_height) m_onDevice.reset();
  m_dropped = false;
  m_width = picture.width;
  m_height = picture.height;
  m_picture = std::move(picture);
  m_readable = true;
  m_changed = true;
  KeepFormat();
}

void Texture2D::DropPixels() {
  m_charge.Set(0);
  m_picture = {};
  m_onDevice.reset();
  m_dropped = true;
  // Without this `OnDevice` would follow the pointer that was just reset.
  m_changed = true;
}

Color Texture2D::GetPixel(int x, int y) const {
  return ToColor(picture().At(Wrap(x, m_width, wrapMode()), Wrap(y, m_height, wrapMode())));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // `picture()` also checks that the pixels may be read, so `m_picture` can be used directly
  // below.
  if (!picture().Contains(x, y)) return;
  m_picture.At(x, y) = ToColor32(m_format == TextureFormat::RGB24 ? color.WithAlpha(1) : color);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors(picture().pixels.size());
  std::ranges::transform(m_picture.pixels, colors.begin(), ToColor);
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // Checked before anything is written, so a wrong count changes no pixel.
  if (colors.size() != picture().pixels.size()) {
    throw Error(fmt::format("{} colours do not fill a texture of {} x {}", colors.size(), m_width, m_height));
  }
  std::ranges::transform(colors, m_picture.pixels.begin(), ToColor32);
  KeepFormat();
}

void Texture2D::ReadPixels(const Ref<RenderTexture>& source, const Rect& area, int x, int y) {
  RequireReadable();
  const Rect inside = area.Intersection(Graphics::AreaOf(source));
  if (inside != area) {
    Log::Error("ReadPixels: the rectangle ({}, {}, {}, {}) reaches outside the render target", area.x, area.y,
               area.width, area.height);
  }
  // Written as a negation so that NaN sides end here too, along with areas less than a pixel wide
  // or high.
  if (!(inside.width >= 1 && inside.height >= 1)) return;
  // What was cut off at the left or bottom moves the destination by as much: an area from x = -10,
  // cut to start at 0, lands at x + 10. The clamp comes before the cast because a float beyond the
  // range of `int` has no defined conversion.
  const auto shifted = [](int place, float by) {
    return static_cast<int>(std::clamp<float>(place + by, -kMaxPictureSide, kMaxPictureSide));
  };
  m_picture.Paste(Graphics::Read(source, inside), shifted(x, inside.x - area.x),
                  shifted(y, inside.y - area.y));
  KeepFormat();
}

void Texture2D::ReadPixels(const Rect& area, int x, int y) {
  ReadPixels(RenderTexture::active(), area, x, y);
}

// Marking does not free the picture yet; the next `OnDevice` does. A second call after marking
// throws, until `SetPicture` makes the texture readable again.
void Texture2D::Apply(bool markNonReadable) {
  RequireReadable();
  m_changed = true;
  m_readable = !markNonReadable;
}

std::size_t Texture2D::memorySize() const {
  if (m_dropped) return 0;
  return Texture::memorySize() * (m_readable ? 2 : 1);
}

gl::TextureObject& Texture2D::OnDevice() {
  // `m_changed` starts out true, and whatever resets `m_onDevice` sets it again, so an unchanged
  // texture has a device copy to return.
  if (!std::exchange(m_changed, false)) return *m_onDevice;
  if (m_dropped) {
    constexpr Color32 kNone{0, 0, 0, 0};
    m_opaque = false;
    m_onDevice = std::make_unique<gl::TextureObject>(1, 1, kRgba, &kNone);
    return *m_onDevice;
  }
  // Only the device's copy gets bled edges: readers find the pixels that were put in.
  Picture sent = m_readable ? m_picture : std::exchange(m_picture, {});
  // Judged by the pixels and not by the format, so an `RGBA32` picture without transparency counts
  // as opaque too.
  m_opaque = sent.IsOpaque();
  if (!m_opaque) sent.BleedEdges();
  if (m_onDevice) {
    // The sizes agree here, since `SetPicture` resets the device texture when they differ.
    m_onDevice->Upload({0, 0, m_width, m_height}, sent.pixels.data());
  } else {
    m_onDevice = std::make_unique<gl::TextureObject>(m_width, m_height, kRgba, sent.pixels.data());
  }
  // The smaller levels derive from the full picture, so each upload has to build them anew.
  if (m_mipmaps) m_onDevice->BuildMipmaps();
  return *m_onDevice;
}

void Texture2D::RequireReadable() const {
  // `DropPixels` leaves `m_readable` as it was, so the dropped state needs its own test.
  if (m_dropped) throw Error(fmt::format("The texture \"{}\" has let go of its pixels", name()));
  if (!m_readable) throw Error(fmt::format("The texture \"{}\" is not readable", name()));
}

// Has to follow whatever fills or replaces many pixels at once. `SetPixel` sets the alpha of its
// one pixel instead.
void Texture2D::KeepFormat() {
  if (m_format == TextureFormat::RGB24) m_picture.MakeOpaque();
}

// The cast picks one of the `LoadImage` overloads. Scripts reach `ReadPixels` only for the active
// render target, and their `Apply` leaves the texture readable.
void Texture2D::Describe(ClassBuilder<Texture2D>& type) {
  type.Constructor<int, int, TextureFormat, bool>()
      .Defaults({TextureFormat::RGBA32, false})
      .StaticProperty("whiteTexture", &Texture2D::whiteTexture)
      .StaticProperty("blackTexture", &Texture2D::blackTexture)
      .Property("format", &Texture2D::format)
      .Property("isReadable", &Texture2D::isReadable)
      .Method("LoadImage", static_cast<bool (Texture2D::*)(std::string_view, bool)>(&Texture2D::LoadImage))
      .Defaults({false})
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
      .Method("GetPixel", &Texture2D::GetPixel)
      .Method("SetPixel", &Texture2D::SetPixel)
      .Method("GetPixels", &Texture2D::GetPixels)
      .Method("SetPixels", &Texture2D::SetPixels)
      .Method("ReadPixels",
              [](Texture2D& texture, Rect area, int x, int y) { texture.ReadPixels(area, x, y); })
      .Defaults({0, 0})
      .Method("Apply", [](Texture2D& texture) { texture.Apply(); });
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), m_withDepth(depthBits > 0) {}

RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::active() {
  return Slot<SharedTextures>().active;
}

void RenderTexture::SetActive(Ref<RenderTexture> target) {
  Slot<SharedTextures>().active = std::move(target);
}

void RenderTexture::Release() {
  // The framebuffer was built on the texture, so it goes first. Both are made again when next
  // asked for.
  m_framebuffer.reset();
  m_onDevice.reset();
}

gl::TextureObject& RenderTexture::OnDevice() {
  if (!m_onDevice) m_onDevice = std::make_unique<gl::TextureObject>(m_width, m_height, kRgba, nullptr);
  return *m_onDevice;
}

gl::Surface& RenderTexture::surface() {
  if (!m_framebuffer)
    m_framebuffer = std::make_unique<gl::Framebuffer>(OnDevice(), m_width, m_height, m_withDepth);
  return m_framebuffer->surface;
}

void RenderTexture::Describe(ClassBuilder<RenderTexture>& type) {
  type.Constructor<int, int, int>()
      .Defaults({0})
      .StaticProperty("active", &RenderTexture::active, &RenderTexture::SetActive)
      .Method("Release", &RenderTexture::Release);
}

}  // namespace engine
