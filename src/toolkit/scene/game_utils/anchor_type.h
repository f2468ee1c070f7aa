#pragma once

namespace playpen {

/// A corner, an edge or the middle of the screen. Scenes and scripts store the numbers.
enum class AnchorType { BottomLeft, BottomRight, TopRight, Center, Left, Top, Bottom, Right, TopLeft };

}  // namespace playpen
