#pragma once

#include <optional>
#include <string_view>

namespace playpen::Res {

// The names of the custom actions that the console calls.
inline constexpr char LUA_ENTER_KEY[] = "enterlua";
inline constexpr char LUA_MAIN_ENTER_KEY[] = "enterluamain";
inline constexpr char UNZIP_KEY[] = "unzip";

/// A file of the folder "res", which is built into the program.
std::optional<std::string_view> Find(std::string_view fileName);

/// Helpers that entering Lua mode defines.
inline std::string_view LUA_GLOBAL() {
  return Find("prelude.lua").value();
}

}  // namespace playpen::Res
