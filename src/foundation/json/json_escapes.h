#pragma once

#include <string_view>

/// The control characters that have a short escape, and at the same positions the letters for them.
namespace playpen::json_escapes {

inline constexpr std::string_view kControls = "\b\t\n\f\r";
inline constexpr std::string_view kLetters = "btnfr";

}  // namespace playpen::json_escapes
