/*
 * Opens a blocking TCP socket and gathers all that it reads in one growing buffer, which the
 * reading methods answer whole. A descriptor of -1 stands for a connection that could not be made;
 * sending then does nothing and reading finds the end at once.
 */
#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

namespace test {

RawConnection::RawConnection(int port, const char* address) : m_descriptor(-1) {
  sockaddr_in ipv4{.sin_family = AF_INET, .sin_port = htons(port)};
  sockaddr_in6 ipv6{.sin6_family = AF_INET6, .sin6_port = htons(port)};
  const bool isIPv6 = inet_pton(AF_INET6, address, &ipv6.sin6_addr) == 1;
  if (!isIPv6) inet_pton(AF_INET, address, &ipv4.sin_addr);
  m_descriptor = socket(isIPv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
  const auto* peer = isIPv6 ? reinterpret_cast<sockaddr*>(&ipv6) : reinterpret_cast<sockaddr*>(&ipv4);
  if (m_descriptor >= 0 && connect(m_descriptor, peer, isIPv6 ? sizeof ipv6 : sizeof ipv4) != 0) {
    close(m_descriptor);
    m_descriptor = -1;
  }
}

RawConnection::~RawConnection() {
  if (m_descriptor >= 0) close(m_descriptor);
}

void RawConnection::Send(std::string_view bytes) {
  // Without MSG_NOSIGNAL, sending to a peer that has closed could end the test process with
  // SIGPIPE.
  if (m_descriptor >= 0) send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void RawConnection::EndSending() {
  if (m_descriptor >= 0) shutdown(m_descriptor, SHUT_WR);
}

// Looks at what earlier reads left before it waits for more. The answer may run on past the
// marker.
std::string RawConnection::ReadUntil(std::string_view marker) {
  while (m_received.find(marker) == m_received.npos && ReadMore()) {
  }
  return m_received;
}

bool RawConnection::HasSomethingToRead() const {
  pollfd state{.fd = m_descriptor, .events = POLLIN};
  // poll passes over a negative descriptor, so a closed connection answers false.
  return poll(&state, 1, 0) > 0;
}

std::string RawConnection::ReadAll() {
  while (ReadMore()) {
  }
  return m_received;
}

std::optional<std::string> RawConnection::ReadAllWithin(std::chrono::milliseconds bound) {
  // The end is fixed once, so arriving bytes do not extend it: with a bound of 500 ms, a block
  // after 200 ms leaves 300 ms for the rest.
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd state{.fd = m_descriptor, .events = POLLIN};
    if (m_descriptor < 0 || left.count() <= 0 || poll(&state, 1, static_cast<int>(left.count())) <= 0)
      return std::nullopt;
    if (!ReadMore()) return m_received;
  }
}

bool RawConnection::ReadMore() {
  char block[4096];
  const ssize_t count = m_descriptor >= 0 ? read(m_descriptor, block, sizeof block) : 0;
  if (count > 0) m_received.append(block, count);
  return count > 0;
}

}  // namespace test
