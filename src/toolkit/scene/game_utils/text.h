#pragma once

#include <string>
#include <vector>

#include "engine/core/calendar.h"
#include "foundation/vocabulary.h"

/// Numbers within texts, vectors written as text, and dates.
namespace playpen::GameUtils {

/// Replaces the list with every run of decimal digits in `str`.
void GetStringNumber(const std::string& str, std::vector<std::string>& numbers);
/// The run at `index`, counted from the front when `positive` and else from the back; empty when there is
/// none.
std::string GetStringNumber(const std::string& str, int index, bool positive);
std::string GetStringFristNumber(const std::string& str);
std::string GetStringLastNumber(const std::string& str);

/// Appends the pieces between separators, except an empty first or last one. A separator of several
/// characters never matches.
void DisassembleString(const std::string& str, std::vector<std::string>& pieces,
                       const std::string& separator);

/// Reads "(1, 2, 3)", with any parentheses or none. Throws when a number is missing or malformed.
Vector3 String2Vector3(const std::string& str);
Vector2 String2Vector2(const std::string& str);

/// "2024,3,7,9,5,0".
std::string DateTime2String(const engine::DateTime& time);
std::string LuaGetCurDate();

/// Whole days from the last date to the current one. Both throw on a date that does not exist.
int LuaGetDateSubtract(int curYear, int curMonth, int curday, int lastYear, int lastMonth, int lastDay);
/// Whole days from that date's midnight to now.
int LuaGetNowDateSubtract(int year, int month, int day);

void DescribeText(StaticBuilder& type);

}  // namespace playpen::GameUtils
