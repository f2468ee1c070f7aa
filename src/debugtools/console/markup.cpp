#include "debugtools/console/markup.h"

#include <fmt/core.h>

#include <cctype>

namespace playpen {

Markup Markup::OfText(std::string_view text) {
  Markup markup;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char next = i + 1 < text.size() ? text[i + 1] : ' ';
    if (text[i] == '<' && (std::isalpha(next) || next == '/' || next == '!' || next == '?')) {
      markup.html += "&lt;";
    } else if (text[i] == '&' && (std::isalpha(next) || next == '#')) {
      markup.html += "&amp;";
    } else {
      markup.html += text[i];
    }
  }
  return markup;
}

Markup Markup::Span(std::string_view style, std::string_view text) {
  return {SpanAround(style, OfText(text).html)};
}

std::string SpanAround(std::string_view style, std::string_view inner) {
  return fmt::format("<span class='{}'>{}</span>", style, inner);
}

}  // namespace playpen
