/*
 * Finds a numeric address of this machine by walking the system's interface list, after a trial
 * socket has shown whether IPv6 is available.
 */
#include "foundation/network_utils.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace playpen::NetWorkUtils {
namespace {

bool SupportsIPv6() {
  // The socket sends nothing; being able to create it is the whole test.
  const int probe = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  close(probe);
  return true;
}

}  // namespace

std::optional<std::string> GetIP(ADDRESSFAM family) {
  const bool version6 = family == ADDRESSFAM::IPv6;
  if (version6 && !SupportsIPv6()) return std::nullopt;

  ifaddrs* first = nullptr;
  // A failed query gives the empty string, the same answer as finding no address.
  if (getifaddrs(&first) != 0) return "";
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, freeifaddrs);

  std::string address;
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // Entries may come without an address.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != (version6 ? AF_INET6 : AF_INET)) continue;
    const socklen_t size = version6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    char text[NI_MAXHOST];
    // Each match overwrites the one before, so the last wins.
    if (getnameinfo(entry->ifa_addr, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
      address = text;
  }
  return address;
}

}  // namespace playpen::NetWorkUtils
