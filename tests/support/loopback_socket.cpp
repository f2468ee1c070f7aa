#include "support/loopback_socket.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

LoopbackSocket::LoopbackSocket(Sharing sharing)
    : m_descriptor(socket(AF_INET, SOCK_STREAM | (sharing == kInherited ? SOCK_NONBLOCK : SOCK_CLOEXEC), 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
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
