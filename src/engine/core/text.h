#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text. Case applies to ASCII letters only, and numbers have one form whatever the locale.
namespace engine::text {

/// Keeps empty pieces: there is always one more than there are separators.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view part);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Fills the "{0}", "{1}", ... of a pattern that comes from data. Anything else stays as it is.
std::string Fill(std::string_view pattern, const std::vector<std::string>& values);

/// The whole text must be the number, apart from white space around it and a leading "+".
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Malformed bytes become U+FFFD, as do code points that UTF-8 cannot hold.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace engine::text
