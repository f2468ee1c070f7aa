#pragma once

#include <string>
#include <vector>

namespace engine::net {

/// A unicast address of one of this machine's network interfaces.
struct LocalAddress {
  std::string text;
  bool isIPv6 = false;
  bool leadsOutside = false;  ///< The interface is connected, and is not loopback.
};

/// Interface by interface, in the system's order.
std::vector<LocalAddress> LocalAddresses();

bool SupportsIPv6();

}  // namespace engine::net
