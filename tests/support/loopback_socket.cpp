/*
 * Opens TCP sockets on the loopback address, to probe for IPv6 or to hold a listening port for a
 * test.
 */
#include "support/loopback_socket.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

bool HasIPv6Loopback() {
  const int descriptor = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  const sockaddr_in6 address{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
  // Creating the socket is not proof enough: the bind fails where ::1 is not configured.
  const bool bound = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(descriptor);
  return bound;
}

// Without SOCK_CLOEXEC an inherited socket stays open in a program that is started.
LoopbackSocket::LoopbackSocket(Sharing sharing)
    : m_descriptor(socket(AF_INET, SOCK_STREAM | (sharing == kInherited ? SOCK_NONBLOCK : SOCK_CLOEXEC), 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  // The port is left at 0, so the system picks a free one, and getsockname then writes it into the
  // address.
  if (bind(m_descriptor, generic, size) || listen(m_descriptor, SOMAXCONN) ||
      getsockname(m_descriptor, generic, &size)) {
    throw std::runtime_error("Cannot listen on loopback");
  }
  m_port = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
  close(m_descriptor);
}

}  // namespace test
