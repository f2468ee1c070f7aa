#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::io {

/// A value of a property list. Data is held as a string of its bytes, a date as a real number of seconds
/// since 1970.
struct PlistValue {
  using Array = std::vector<PlistValue>;
  using Dictionary = std::vector<std::pair<std::string, PlistValue>>;  ///< In the file's order.

  std::variant<bool, int64_t, double, std::string, Array, Dictionary> value;
};

/// Reads an XML or a binary property list; throws std::runtime_error for anything else.
PlistValue ParsePropertyList(std::string_view bytes);

}  // namespace engine::io
