#include "engine/widgets/rect_packing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace engine {
namespace {

constexpr int kNarrowestSheet = 32;

/// The upper outline of what has been placed so far, one height for each pixel column.
class Skyline {
 public:
  explicit Skyline(int width) : m_heights(width) {}

  /// Drops a box into the lowest place, the leftmost of equals. It must not be wider than the sheet.
  PixelBox Place(int width, int height) {
    PixelBox best{0, Top(0, width), width, height};
    for (int x = 1; x + width <= static_cast<int>(m_heights.size()); ++x) {
      if (m_heights[x] == m_heights[x - 1]) continue;
      if (const int y = Top(x, width); y < best.y) best = {x, y, width, height};
    }
    std::fill_n(m_heights.begin() + best.x, width, best.y + height);
    return best;
  }

 private:
  int Top(int x, int width) const {
    return *std::max_element(m_heights.begin() + x, m_heights.begin() + x + width);
  }

  std::vector<int> m_heights;
};

std::vector<size_t> TallestFirst(const std::vector<PixelBox>& boxes) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });
  return order;
}

std::optional<PackedSheet> PackAtWidth(const std::vector<PixelBox>& boxes, int gap, int width,
                                       int maxHeight) {
  // Every box carries its gap on two sides; the outermost gaps hang over the sheet's edge.
  Skyline skyline(width + gap);
  PackedSheet sheet{1, 1, boxes};
  for (const size_t index : TallestFirst(boxes)) {
    PixelBox& box = sheet.boxes[index];
    if (box.width > width || box.height > maxHeight) return std::nullopt;
    const PixelBox place = skyline.Place(std::max(box.width + gap, 1), box.height + gap);
    box.x = place.x;
    box.y = place.y;
    sheet.width = std::max(sheet.width, box.x + box.width);
    sheet.height = std::max(sheet.height, box.y + box.height);
    if (sheet.height > maxHeight) return std::nullopt;
  }
  return sheet;
}

int64_t Area(const PackedSheet& sheet) {
  return int64_t{sheet.width} * sheet.height;
}

}  // namespace

std::optional<PackedSheet> PackBoxes(std::vector<PixelBox> boxes, int gap, int maxSide) {
  std::optional<PackedSheet> best;
  for (int width = maxSide; width >= std::min(kNarrowestSheet, maxSide) && width > 0; width /= 2) {
    auto sheet = PackAtWidth(boxes, gap, width, maxSide);
    if (sheet && (!best || Area(*sheet) < Area(*best))) best = std::move(sheet);
  }
  return best;
}

}  // namespace engine
