/*
 * Implements the header fields, dates and byte ranges of HTTP. Fields stay in a plain list that is
 * searched in order, ignoring case. The range parsers consume a string_view from the front with
 * Take and TakeNumber, and accept a header only if nothing is left over.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <strings.h>

#include <algorithm>
#include <charconv>

namespace engine::net {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

/// Removes `word` from the front of `text`, if it is there.
bool Take(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

/// Removes a number without a sign from the front of `text`, if there is one.
std::optional<int64_t> TakeNumber(std::string_view& text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars accepts a minus sign, which here is the separator of a range: in "-500" no number
  // is taken and the text stays untouched. A number too large for 64 bits is refused likewise.
  if (error != std::errc() || text.starts_with('-')) return std::nullopt;
  text.remove_prefix(end - text.data());
  return number;
}

}  // namespace

std::optional<std::string> HttpFields::Find(std::string_view name) const {
  for (const auto& [key, value] : m_fields) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

void HttpFields::Set(std::string name, std::string value) {
  // Old fields go first, while `name` is still intact; the next line moves from it.
  std::erase_if(m_fields, [&](const Field& field) { return SameName(field.first, name); });
  m_fields.emplace_back(std::move(name), std::move(value));
}

void HttpFields::Add(std::string name, std::string value) {
  m_fields.emplace_back(std::move(name), std::move(value));
}

size_t HttpFields::Count(std::string_view name) const {
  return std::ranges::count_if(m_fields, [&](const Field& field) { return SameName(field.first, name); });
}

void HttpFields::SetFromLine(std::string_view line) {
  constexpr const char* kBlanks = " \t\r\n";
  const size_t colon = line.find(':');
  if (colon == line.npos) return;
  std::string value(line.substr(colon + 1));
  // For a value of blanks alone the search gives npos, which erases everything; the next search
  // then gives npos + 1 = 0, which is harmless on an empty string.
  value.erase(0, value.find_first_not_of(kBlanks));
  value.erase(value.find_last_not_of(kBlanks) + 1);
  Set(std::string(line.substr(0, colon)), std::move(value));
}

std::string FormatHttpDate(int64_t seconds) {
  return fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(static_cast<std::time_t>(seconds)));
}

std::optional<int64_t> ParseHttpDate(const std::string& text) {
  const time_t seconds = curl_getdate(text.c_str(), nullptr);
  // curl_getdate answers -1 for text it cannot read, so dates before 1970 count as unreadable too.
  if (seconds < 0) return std::nullopt;
  return seconds;
}

std::optional<ByteRange> ParseRange(std::string_view header, int64_t fileSize) {
  if (!Take(header, "bytes=")) return std::nullopt;
  const auto first = TakeNumber(header);
  if (!Take(header, "-")) return std::nullopt;
  const auto last = TakeNumber(header);
  if (!header.empty() || (!first && !last) || (first && last && *last < *first)) return std::nullopt;

  const int64_t lastOfFile = fileSize - 1;
  // A suffix range: "bytes=-500" of 1000 bytes gives 500 to 999, and a suffix longer than the file
  // gives all of it.
  if (!first) return ByteRange{std::max<int64_t>(fileSize - *last, 0), lastOfFile, fileSize};
  // With 10 bytes, "bytes=5-" gives 5 to 9, while "bytes=20-30" is clamped to 10 to 9, whose
  // length of 0 marks it as not satisfiable.
  return ByteRange{std::min(*first, fileSize), std::min(last.value_or(lastOfFile), lastOfFile), fileSize};
}

std::string FormatContentRange(const ByteRange& range) {
  if (range.length() <= 0) return fmt::format("bytes */{}", range.total);
  return fmt::format("bytes {}-{}/{}", range.first, range.last, range.total);
}

std::optional<ByteRange> ParseContentRange(std::string_view header) {
  // A part that fails leaves its number empty, so the single test below catches a fault anywhere
  // in the header.
  const auto first = Take(header, "bytes ") ? TakeNumber(header) : std::nullopt;
  const auto last = Take(header, "-") ? TakeNumber(header) : std::nullopt;
  const auto total = Take(header, "/") ? TakeNumber(header) : std::nullopt;
  if (!first || !last || !total || !header.empty() || *last < *first || *total <= *last) return std::nullopt;
  return ByteRange{*first, *last, *total};
}

}  // namespace engine::net
