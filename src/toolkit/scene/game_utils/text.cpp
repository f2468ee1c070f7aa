/*
 * Pulls digit runs out of text, splits strings, reads vectors and counts days between dates. Text
 * is decoded to code points before digits are looked for, so that characters of several bytes are
 * tested whole. The single-number lookups all go through the function that lists every run. The
 * day counts first check their calendar dates through `Midnight` and then divide a difference in
 * milliseconds. Bad vectors and dates throw, while a missing number gives an empty string.
 */
#include "toolkit/scene/game_utils/text.h"

#include <algorithm>

#include "engine/core/text.h"

namespace playpen::GameUtils {

using engine::DateTime;

namespace {

constexpr int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;
constexpr int kLastYear = 9999;

/// The zero of each script whose ten digits follow one another, from ASCII to the full-width forms.
constexpr char32_t kZeros[] = {0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                               0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0,
                               0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
                               0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Each script's digits are ten code points in a row, so a character is a digit when it lies from 0
// to 9 places after one of the zeros.
bool IsDigit(char32_t character) {
  return std::any_of(std::begin(kZeros), std::end(kZeros),
                     [&](char32_t zero) { return character >= zero && character <= zero + 9; });
}

Vector3 ParseComponents(std::string str, size_t count) {
  // Both the ASCII and the full-width parentheses are removed, wherever they stand.
  for (const char* parenthesis : {"(", ")", "（", "）"}) str = text::Replace(str, parenthesis, "");
  const auto pieces = text::Split(str, ",");
  Vector3 vector;
  // Only the first `count` pieces are read, so "(1, 2, 3)" read as two numbers gives (1, 2), and
  // the third is ignored.
  for (size_t i = 0; i < count; ++i) {
    const auto number = i < pieces.size() ? text::ParseFloat(pieces[i]) : std::nullopt;
    if (!number) throw engine::Error(fmt::format("\"{}\" is not a vector of {} numbers", str, count));
    vector[static_cast<int>(i)] = *number;
  }
  return vector;
}

DateTime Midnight(int year, int month, int day) {
  const DateTime date{year, month, day};
  const bool inRange = year >= 1 && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 && day <= 31;
  // The range check lets through days such as 30 February. Converting to milliseconds and back
  // exposes them, because the result is a different, real date. The conversion runs only for
  // values in range.
  if (!inRange || DateTime::FromMilliseconds(date.ToMilliseconds()) != date) {
    throw engine::Error(fmt::format("{}-{}-{} is not a date", year, month, day));
  }
  return date;
}

// The division cuts toward zero: 36 hours give 1, and -36 hours give -1. Less than a day in either
// direction gives 0.
int WholeDays(const DateTime& from, const DateTime& to) {
  return static_cast<int>((to.ToMilliseconds() - from.ToMilliseconds()) / kMillisecondsPerDay);
}

}  // namespace

void GetStringNumber(const std::string& str, std::vector<std::string>& numbers) {
  // Decoding makes a copy before the list is cleared, so `str` may itself be an element of
  // `numbers`.
  const std::u32string characters = text::DecodeUtf8(str);
  numbers.clear();
  auto end = characters.begin();
  // The condition moves `start` to the next digit at or after `end`, and the body moves `end` past
  // that run, so the loop needs no step of its own. "a12b3" gives "12" and then "3".
  for (auto start = end; (start = std::find_if(end, characters.end(), IsDigit)) != characters.end();) {
    end = std::find_if_not(start, characters.end(), IsDigit);
    numbers.push_back(text::EncodeUtf8({start, end}));
  }
}

std::string GetStringNumber(const std::string& str, int index, bool positive) {
  std::vector<std::string> numbers;
  GetStringNumber(str, numbers);
  if (index < 0 || index >= std::ssize(numbers)) return {};
  // With three runs, index 0 from the back is element 2. The check above keeps both directions
  // within the list.
  return numbers[positive ? index : numbers.size() - 1 - index];
}

std::string GetStringFristNumber(const std::string& str) {
  return GetStringNumber(str, 0, true);
}

std::string GetStringLastNumber(const std::string& str) {
  return GetStringNumber(str, 0, false);
}

void DisassembleString(const std::string& str, std::vector<std::string>& pieces,
                       const std::string& separator) {
  if (str.empty() || separator.empty()) return;
  // The length is counted in characters rather than bytes, so one full-width comma still works as
  // a separator. With a longer separator the whole string counts as a single piece.
  const bool canMatch = text::DecodeUtf8(separator).size() == 1;
  const auto found = canMatch ? text::Split(str, separator) : std::vector{str};
  for (size_t i = 0; i < found.size(); ++i) {
    const bool isOuter = i == 0 || i + 1 == found.size();
    // Empty pieces are dropped only at the two ends: ",a,,b," split at "," appends "a", "" and
    // "b". Earlier contents of `pieces` are kept.
    if (!isOuter || !found[i].empty()) pieces.push_back(found[i]);
  }
}

Vector3 String2Vector3(const std::string& str) {
  return ParseComponents(str, 3);
}

Vector2 String2Vector2(const std::string& str) {
  return ParseComponents(str, 2);
}

std::string DateTime2String(const DateTime& time) {
  return fmt::format("{},{},{},{},{},{}", time.year, time.month, time.day, time.hour, time.minute,
                     time.second);
}

std::string LuaGetCurDate() {
  return DateTime2String(engine::Calendar::Now());
}

int LuaGetDateSubtract(int curYear, int curMonth, int curday, int lastYear, int lastMonth, int lastDay) {
  // Both ends are midnights, so the result has no part of a day to cut off: 28 February to 1 March
  // 2024 gives 2. It is negative when the current date is the earlier one.
  return WholeDays(Midnight(lastYear, lastMonth, lastDay), Midnight(curYear, curMonth, curday));
}

int LuaGetNowDateSubtract(int year, int month, int day) {
  const DateTime now = engine::Calendar::Now();
  Log::Info("QZ------->{}", now.Format("%m/%d/%Y %H:%M:%S"));
  return WholeDays(Midnight(year, month, day), now);
}

void DescribeText(StaticBuilder& type) {
  using Texts = std::vector<std::string>;
  using OptionalText = std::optional<std::string>;
  type.Static("GetStringNumber",
              [](const std::string& str, Texts& numbers) { GetStringNumber(str, numbers); })
      .Static("GetStringNumber", [](const std::string& str, int index,
                                    bool positive) { return GetStringNumber(str, index, positive); })
      .Static("GetStringFristNumber", GetStringFristNumber)
      .Static("GetStringLastNumber", GetStringLastNumber)
      .Static("DisassembleString",
              [](const OptionalText& str, Texts& pieces, const OptionalText& separator) {
                // A missing string or separator is taken as empty, and either of them leaves the
                // list untouched.
                DisassembleString(str.value_or(""), pieces, separator.value_or(""));
              })
      .Static("String2Vector3", String2Vector3)
      .Static("String2Vector2", String2Vector2)
      .Static("DateTime2String", DateTime2String)
      .Static("LuaGetCurDate", LuaGetCurDate)
      .Static("LuaGetDateSubtract", LuaGetDateSubtract)
      .Static("LuaGetNowDateSubtract", LuaGetNowDateSubtract);
}

}  // namespace playpen::GameUtils
