#include "engine/render/picture.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

void CheckPictureSize(long width, long height) {
  if (std::min(width, height) < 1 || std::max(width, height) > kMaxPictureSide) {
    throw std::invalid_argument(fmt::format("A picture cannot be {} x {} pixels: each side must be 1 to {}",
                                            width, height, kMaxPictureSide));
  }
}

Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
  CheckPictureSize(width, height);
  pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Picture::Paste(const Picture& source, int x, int y) {
  if (x >= width || y >= height || x <= -source.width || y <= -source.height) return;
  const int left = std::max(x, 0);
  const int columns = std::min(x + source.width, width) - left;
  const int top = std::min(y + source.height, height);
  for (int row = std::max(y, 0); row < top; ++row) {
    std::copy_n(&source.At(left - x, row - y), columns, &At(left, row));
  }
}

bool Picture::IsOpaque() const {
  const Color32* const end = pixels.data() + pixels.size();
  return std::all_of(pixels.data(), end, [](Color32 pixel) { return pixel.a == UINT8_MAX; });
}

void Picture::MakeOpaque() {
  Color32* const end = pixels.data() + pixels.size();
  for (Color32* pixel = pixels.data(); pixel != end; ++pixel) pixel->a = UINT8_MAX;
}

void Picture::BleedEdges() {
  // Every picture passes through here, so the loop stays quick even when it is not optimised.
  Color32* pixel = pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++pixel) {
      if (pixel->a != 0) continue;
      const Color32* visible = nullptr;
      if (x > 0 && pixel[-1].a != 0) {
        visible = pixel - 1;
      } else if (x + 1 < width && pixel[1].a != 0) {
        visible = pixel + 1;
      } else if (y > 0 && pixel[-width].a != 0) {
        visible = pixel - width;
      } else if (y + 1 < height && pixel[width].a != 0) {
        visible = pixel + width;
      }
      if (visible) *pixel = {visible->r, visible->g, visible->b, 0};
    }
  }
}

}  // namespace engine
