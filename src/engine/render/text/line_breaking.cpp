/*
 * Judges a possible line end from the two characters beside it alone.
 */
#include "engine/render/text/line_breaking.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::u32string_view kNeverFirst = U"，。、；：！？）》」』】〉”’…％～,.;:!?)]}%";
constexpr std::u32string_view kNeverLast = U"（《「『【〈“‘([{";

bool IsIdeographic(char32_t character) {
  const auto within = [character](char32_t first, char32_t last) {
    return character >= first && character <= last;
  };
  // Full-width punctuation falls into these ranges too, so the two lists above have to hold it
  // back.
  return within(0x2E80, 0x9FFF) || within(0xF900, 0xFAFF) || within(0xFF00, 0xFFEF) ||
         within(0x20000, 0x3FFFF);
}

}  // namespace

bool IsBlank(char32_t character) {
  // Control characters count, so a line feed is blank as well.
  return character <= U' ' || character == U'\u3000';
}

bool CanBreakBetween(char32_t before, char32_t after) {
  // Comes first, so that a run of blanks stays whole at the end of its line.
  if (IsBlank(after)) return false;
  if (IsBlank(before)) return true;
  if (before != U'-' && !IsIdeographic(before) && !IsIdeographic(after)) return false;
  return kNeverFirst.find(after) == kNeverFirst.npos && kNeverLast.find(before) == kNeverLast.npos;
}

}  // namespace engine
