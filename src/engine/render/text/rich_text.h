#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.h"

namespace engine {

/// A stretch of text in one look. What is absent follows the style of the whole text.
struct TextRun {
  std::string text;
  bool bold = false;
  std::optional<float> size;
  std::optional<Color32> color;
};

/// Splits a text at the tags `<b>`, `<size=N>` and `<color=NAME or #RRGGBB[AA]>`, which may nest. A tag left
/// open holds to the end. Anything else between angle brackets is ordinary text.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
