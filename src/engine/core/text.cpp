/*
 * Cuts, joins, parses and recodes strings. The number parsers share one template that trims first
 * and insists on using up the whole text, and `Replace` is built from `Split` and `Join`. Decoding
 * takes one code point at a time off the front of a view and puts U+FFFD where the bytes make no
 * valid one, so bad input never stops it.
 */
#include "engine/core/text.h"

#include <bit>
#include <charconv>

namespace engine::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  const std::string trimmed = Trim(text);
  const char* end = trimmed.data() + trimmed.size();
  // `from_chars` takes a minus but no plus, so a leading plus is skipped by hand. In "+-5" it is
  // left in place, which makes the parse fail instead of giving -5.
  const bool plus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
  Number number{};
  const auto [stop, error] = std::from_chars(trimmed.data() + plus, end, number);
  // Stopping early counts as failure: "12a" stops at the "a" and gives nothing, as do empty text
  // and numbers out of range.
  return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
  std::string shifted(text);
  for (char& c : shifted) {
    // The bytes of non-ASCII characters lie outside both letter ranges, so UTF-8 text stays
    // intact.
    if (c >= fromA && c < fromA + 26) c = static_cast<char>(c - fromA + toA);
  }
  return shifted;
}

int EncodedLength(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

bool IsScalar(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

/// Takes one code point off the front of `text`.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  // The leading one bits of the first byte give the length: none for ASCII, two to four for longer
  // sequences. A single one marks a continuation byte, which cannot come first.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  // Keeps the payload bits of the lead. For E2 82 AC the length is 3 and the mask 0x0F, leaving 2;
  // the loop then makes 0x82 and 0x20AC.
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The offending byte is not taken, so it begins the next code point: E2 41 gives U+FFFD and
    // then "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // Refuses surrogates and overlong forms: C0 80 decodes to 0, which needs one byte, not two.
  return IsScalar(c) && EncodedLength(c) == length ? c : kReplacement;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at 0 forever, so it yields the whole text as one piece.
  for (std::size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::string Trim(std::string_view text, std::string_view characters) {
  const std::size_t first = text.find_first_not_of(characters);
  if (first == text.npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

std::string ToLower(std::string_view text) {
  return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
  return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLower(a) == ToLower(b);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Inserted text is not searched again, and an empty `from` changes nothing.
  return Join(Split(text, from), to);
}

std::string Fill(std::string_view pattern, const std::vector<std::string>& values) {
  std::string filled;
  while (!pattern.empty()) {
    const std::size_t close = pattern.front() == '{' ? pattern.find('}') : pattern.npos;
    const auto index =
        close == pattern.npos ? std::nullopt : Parse<std::size_t>(pattern.substr(1, close - 1));
    if (index && *index < values.size()) {
      filled += values[*index];
      pattern.remove_prefix(close + 1);
    } else {
      // Only one character is passed on, so a later brace still gets its chance: with "a" as the
      // only value, "{{0}" becomes "{a" and "{5}" stays.
      filled += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return filled;
}

std::optional<int> ParseInt(std::string_view text) {
  return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double>(text);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  while (!text.empty()) codePoints += TakeCodePoint(text);
  return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string text;
  for (char32_t c : codePoints) {
    if (!IsScalar(c)) c = kReplacement;
    const int length = EncodedLength(c);
    // The cast to char keeps the low byte of these marks. For U+20AC the length is 3, 0xFF00 >> 3
    // is 0x1FE0, and with the top bits, 2, the lead becomes E2.
    const char32_t leadMarks = length == 1 ? 0 : 0xFF00 >> length;
    text += static_cast<char>(leadMarks | c >> 6 * (length - 1));
    for (int rest = length - 2; rest >= 0; --rest) text += static_cast<char>(0x80 | (c >> 6 * rest & 0x3F));
  }
  return text;
}

}  // namespace engine::text
