#pragma once

#include <optional>
#include <vector>

namespace engine {

/// A rectangle of whole pixels.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Rectangles laid side by side on one sheet.
struct PackedSheet {
  int width = 0;
  int height = 0;
  std::vector<PixelBox> boxes;  ///< In the order in which they were given.
};

/// Places boxes of the given sizes, unrotated and at least `gap` pixels apart, on a small sheet. The same
/// input gives the same sheet. Nothing when they do not fit into `maxSide` x `maxSide`.
std::optional<PackedSheet> PackBoxes(std::vector<PixelBox> boxes, int gap, int maxSide);

}  // namespace engine
