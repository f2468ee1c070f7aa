#pragma once

namespace test {

/// Whether a socket can listen on ::1, which a machine without IPv6 lacks.
bool HasIPv6Loopback();

/// A socket that listens on a free loopback port.
class LoopbackSocket {
 public:
  /// Whether programs that are started meanwhile get the socket.
  enum Sharing { kPrivate, kInherited };

  explicit LoopbackSocket(Sharing sharing = kPrivate);
  ~LoopbackSocket();
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  int descriptor() const { return m_descriptor; }
  int port() const { return m_port; }

 private:
  int m_descriptor;
  int m_port;
};

}  // namespace test
