#pragma once

#include <optional>
#include <string>

namespace playpen::NetWorkUtils {

enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

/// The last address of that family in the system's list of interfaces; empty when it has none, and
/// nothing when the system does not support IPv6.
std::optional<std::string> GetIP(ADDRESSFAM family);

}  // namespace playpen::NetWorkUtils
