/*
 * Handles pictures as rows of 8-bit RGBA pixels: limits their size, pastes, shrinks and adjusts
 * transparency. PictureFit only calculates a size, which ShrinkPicture can then be given to make
 * the smaller picture. Colors are kept apart from alpha, not multiplied by it, so shrinking has to
 * weight them and BleedEdges can give invisible pixels a color.
 */
#include "engine/render/picture.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void CheckPictureSize(long width, long height) {
  if (std::min(width, height) < 1 || std::max(width, height) > kMaxPictureSide) {
    throw std::invalid_argument(fmt::format("A picture cannot be {} x {} pixels: each side must be 1 to {}",
                                            width, height, kMaxPictureSide));
  }
}

PictureSize PictureFit::Of(PictureSize size) const {
  const int longSide = std::max(size.width, size.height);
  if (size.pixels() <= pixels && longSide <= longestSide) return size;
  // The pixel count changes with the square of the scale, hence the root. For 4000 x 1000 with
  // limits of 1000000 pixels and a side of 2048, the root gives 0.5 and the side 0.512; the
  // smaller wins, giving 2000 x 500.
  const double scale =
      std::min({1.0, std::sqrt(static_cast<double>(pixels) / static_cast<double>(size.pixels())),
                static_cast<double>(longestSide) / longSide});
  // The margin keeps a side that the scale makes whole from being rounded down by one.
  const auto scaled = [&](int side) { return std::max(1, static_cast<int>(side * scale + 1e-6)); };
  return {scaled(size.width), scaled(size.height)};
}

Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
  // Has to come before the allocation, so that a negative or huge size never reaches it.
  CheckPictureSize(width, height);
  pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Picture::Paste(const Picture& source, int x, int y) {
  // Past this point the pictures overlap by at least a column and a row, so the count below is
  // positive.
  if (x >= width || y >= height || x <= -source.width || y <= -source.height) return;
  const int left = std::max(x, 0);
  // Pasting a source 10 wide at x = -3 into a width of 5 gives left 0 and 5 columns, read from
  // source column 3.
  const int columns = std::min(x + source.width, width) - left;
  const int top = std::min(y + source.height, height);
  for (int row = std::max(y, 0); row < top; ++row) {
    std::copy_n(&source.At(left - x, row - y), columns, &At(left, row));
  }
}

Picture ShrinkPicture(const Picture& source, PictureSize size) {
  // Shrinking only means that each new pixel covers at least one source column and row, so no
  // count below is zero.
  if (size.width > source.width || size.height > source.height) {
    throw std::invalid_argument(fmt::format("A picture of {} x {} cannot be shrunk to {} x {}", source.width,
                                            source.height, size.width, size.height));
  }
  Picture shrunk(size.width, size.height);
  // The source columns and rows that each pixel covers: from its own start to the next one's.
  const auto starts = [](int from, int to) {
    std::vector<int> first(static_cast<std::size_t>(to) + 1);
    // Going from 5 to 2 gives 0, 2, 5: the first pixel covers two columns and the second three.
    // The extra last entry is the end of the last span.
    for (int i = 0; i <= to; ++i) first[i] = static_cast<int>(long{i} * from / to);
    return first;
  };
  const std::vector<int> columns = starts(source.width, size.width);
  const std::vector<int> rows = starts(source.height, size.height);

  struct Sum {
    std::uint64_t r = 0, g = 0, b = 0, a = 0, plainR = 0, plainG = 0, plainB = 0;
  };
  std::vector<Sum> sums(static_cast<std::size_t>(size.width));
  for (int y = 0; y < size.height; ++y) {
    std::fill(sums.begin(), sums.end(), Sum{});
    for (int row = rows[y]; row < rows[y + 1]; ++row) {
      for (int x = 0; x < size.width; ++x) {
        Sum& sum = sums[x];
        for (int column = columns[x]; column < columns[x + 1]; ++column) {
          const Color32 pixel = source.At(column, row);
          // Weighting by alpha keeps invisible pixels from tinting the result: opaque red beside
          // transparent black gives full red with alpha 128, not dark red.
          sum.r += pixel.r * pixel.a;
          sum.g += pixel.g * pixel.a;
          sum.b += pixel.b * pixel.a;
          sum.a += pixel.a;
          sum.plainR += pixel.r;
          sum.plainG += pixel.g;
          sum.plainB += pixel.b;
        }
      }
    }
    const std::uint64_t rowCount = rows[y + 1] - rows[y];
    for (int x = 0; x < size.width; ++x) {
      const Sum& sum = sums[x];
      const std::uint64_t count = rowCount * (columns[x + 1] - columns[x]);
      const auto mean = [](std::uint64_t total, std::uint64_t over) {
        // Adding half the divisor rounds to the nearest whole number.
        return static_cast<std::uint8_t>((total + over / 2) / over);
      };
      // With no alpha at all the weighted mean would divide by zero, so the plain mean keeps the
      // hidden color.
      shrunk.At(x, y) =
          sum.a == 0
              ? Color32{mean(sum.plainR, count), mean(sum.plainG, count), mean(sum.plainB, count), 0}
              : Color32{mean(sum.r, sum.a), mean(sum.g, sum.a), mean(sum.b, sum.a), mean(sum.a, count)};
    }
  }
  return shrunk;
}

bool Picture::IsOpaque() const {
  const Color32* const end = pixels.data() + pixels.size();
  return std::all_of(pixels.data(), end, [](Color32 pixel) { return pixel.a == UINT8_MAX; });
}

void Picture::MakeOpaque() {
  Color32* const end = pixels.data() + pixels.size();
  // Only alpha changes, so colors hidden under transparent pixels become visible.
  for (Color32* pixel = pixels.data(); pixel != end; ++pixel) pixel->a = UINT8_MAX;
}

void Picture::BleedEdges() {
  // Every picture passes through here, so the loop stays quick even when it is not optimised.
  Color32* pixel = pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++pixel) {
      if (pixel->a != 0) continue;
      const Color32* visible = nullptr;
      // The position is tested first, so that no neighbor is read from another row or outside the
      // picture.
      if (x > 0 && pixel[-1].a != 0) {
        visible = pixel - 1;
      } else if (x + 1 < width && pixel[1].a != 0) {
        visible = pixel + 1;
      } else if (y > 0 && pixel[-width].a != 0) {
        visible = pixel - width;
      } else if (y + 1 < height && pixel[width].a != 0) {
        visible = pixel + width;
      }
      // Alpha stays 0, so a filled pixel is never a source itself and color spreads by just one
      // pixel: in red, clear, clear only the second turns red.
      if (visible) *pixel = {visible->r, visible->g, visible->b, 0};
    }
  }
}

}  // namespace engine
