#pragma once

#include <string>
#include <string_view>

namespace playpen {

/// A piece of the console's output, which is HTML whose only elements are the console's own spans.
struct Markup {
  std::string html;

  /// Escapes only a "<" that could begin a tag and a "&" that could begin an entity, so that the output still
  /// reads well in a terminal.
  static Markup OfText(std::string_view text);
  /// `style` is a class of console.css.
  static Markup Span(std::string_view style, std::string_view text);
};

/// The console's span around `inner` as it stands; the log files keep their entries so, unescaped.
std::string SpanAround(std::string_view style, std::string_view inner);

}  // namespace playpen
