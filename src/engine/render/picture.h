#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A colour of one byte a channel, as pixels and vertices store it.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(Color32, Color32) = default;
};

/// The longest side of any picture, texture or render target, in pixels.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long kMaxPicturePixels = long{kMaxPictureSide} * kMaxPictureSide;

/// Pixels in main memory, with straight alpha. Row 0 is the bottom row.
struct Picture {
  Picture() = default;
  /// Throws `std::invalid_argument` unless both sides lie between 1 and `kMaxPictureSide`.
  Picture(int width, int height, Color32 fill = {});

  Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  /// Copies `source` with its lower-left corner at (x, y); what falls outside is left out.
  void Paste(const Picture& source, int x, int y);

  bool IsOpaque() const;
  void MakeOpaque();

  /// Gives transparent pixels the colour of a visible neighbour, so that filtering draws no dark fringe.
  void BleedEdges();

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

/// Throws `std::invalid_argument` unless both sides lie between 1 and `kMaxPictureSide`.
void CheckPictureSize(long width, long height);

struct PictureSize {
  int width = 0;
  int height = 0;

  long pixels() const { return long{width} * height; }
  friend bool operator==(PictureSize, PictureSize) = default;
};

/// How much of a decoded picture is kept: one of more than `pixels`, or with a side longer than
/// `longestSide`, is scaled down, keeping its shape, until it has neither.
struct PictureFit {
  long pixels = kMaxPicturePixels;
  int longestSide = kMaxPictureSide;

  friend bool operator==(const PictureFit&, const PictureFit&) = default;

  /// The size that a picture of `size` is kept at.
  PictureSize Of(PictureSize size) const;
};

/// Decodes a PNG or JPEG file, scaled down to `fit`. Throws for one that is damaged, of another kind, or
/// larger than either `kMaxPictureSide` or `maxPixels`: the size is read from the header, before any pixel
/// is.
Picture DecodePicture(std::string_view bytes, long maxPixels = kMaxPicturePixels, PictureFit fit = {});

/// What `DecodePicture` would refuse of the file, short of damage past its header: its header alone is read.
/// Answers the size that the header gives.
PictureSize CheckPictureHeader(std::string_view bytes, long maxPixels = kMaxPicturePixels);

/// The picture at a size no larger than its own, each pixel the mean of those that it covers, weighted by
/// their alpha so that transparent ones lend it no colour.
Picture ShrinkPicture(const Picture& source, PictureSize size);

/// The bytes of a PNG file of the picture.
std::string EncodePng(const Picture& picture, bool withAlpha = true);

}  // namespace engine
