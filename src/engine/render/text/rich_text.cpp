/*
 * Splits marked-up text into runs in one pass. `ParseRichText` appends characters to the last run,
 * and each tag that `OpenTags` accepts starts a new run in the look of the tags then open. A
 * refused tag changes nothing and is copied as text. Bold, size and colour have a stack each, so
 * tags of different kinds may close in any order.
 */
#include "engine/render/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

// In bytes, with both brackets; a '<' whose '>' lies further off is text.
constexpr std::size_t kLongestTag = 24;

struct NamedColor {
  std::string_view name;
  std::string_view code;
};

constexpr NamedColor kNamedColors[] = {{"black", "#000000"},  {"blue", "#0000ff"},   {"brown", "#a52a2a"},
                                       {"cyan", "#00ffff"},   {"green", "#008000"},  {"grey", "#808080"},
                                       {"gray", "#808080"},   {"lime", "#00ff00"},   {"magenta", "#ff00ff"},
                                       {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#ff0000"},
                                       {"white", "#ffffff"},  {"yellow", "#ffff00"}};

// Accepts the text only when digits fill it to the end and the value fits `Number`: "12px", an
// empty text and, for 16 bits, "70000" all give nothing.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text, int base) {
  Number number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::optional<Color32> ReadColor(std::string_view text) {
  const auto* named = std::ranges::find(kNamedColors, text, &NamedColor::name);
  // Names match in lower case only; one that is found is then read like a typed code.
  if (named != std::end(kNamedColors)) text = named->code;
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  const auto digits = WholeNumber<std::uint32_t>(text.substr(1), 16);
  if (!digits) return std::nullopt;
  // Six digits are given full alpha: ff8000 becomes ff8000ff.
  const std::uint32_t rgba = text.size() == 7 ? *digits << 8 | 0xFF : *digits;
  return Color32{std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                 std::uint8_t(rgba)};
}

/// The tags that are open at one point of the text.
class OpenTags {
 public:
  /// False when what stands between the brackets is no tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") return Open(m_bold, std::optional(true));
    if (tag == "/b") return Close(m_bold);
    if (tag == "/size") return Close(m_sizes);
    if (tag == "/color") return Close(m_colors);
    // Without a '=' the search gives `npos`, and one more wraps to 0, so `value` is the whole tag;
    // the prefix tests below then refuse it.
    const std::string_view value = tag.substr(tag.find('=') + 1);
    if (tag.starts_with("size=")) return Open(m_sizes, WholeNumber<std::uint16_t>(value, 10));
    return tag.starts_with("color=") && Open(m_colors, ReadColor(value));
  }

  // The innermost tag decides, and closing it brings back the one around it.
  TextRun NewRun() const {
    TextRun run{.bold = !m_bold.empty()};
    if (!m_sizes.empty()) run.size = m_sizes.back();
    if (!m_colors.empty()) run.color = m_colors.back();
    return run;
  }

 private:
  template <class T>
  static bool Open(std::vector<T>& stack, std::optional<T> value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  // Refuses a closing tag with nothing to close, which therefore shows as text.
  template <class T>
  static bool Close(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<bool> m_bold;
  std::vector<std::uint16_t> m_sizes;
  std::vector<Color32> m_colors;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs(1);
  OpenTags tags;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Counts from '<' to '>'. For "<b>" it is 2: the tag has 1 character, and moving `at` on by 2
    // lands on the '>', which the loop's own step then passes.
    const std::size_t length = text[at] == '<' ? text.substr(at, kLongestTag).find('>') : text.npos;
    if (length != text.npos && tags.Apply(text.substr(at + 1, length - 1))) {
      runs.push_back(tags.NewRun());
      at += length;
    } else {
      runs.back().text += text[at];
    }
  }
  // Tags side by side, or at either end, leave empty runs. A text of tags alone gives no runs.
  std::erase_if(runs, [](const TextRun& run) { return run.text.empty(); });
  return runs;
}

}  // namespace engine
