#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace test {

/// A TCP connection that sends bytes as they are, which no HTTP client would, and reads in steps.
class RawConnection {
 public:
  /// Connected to an IPv4 or IPv6 address, or else closed.
  RawConnection(int port, const char* address = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Send(std::string_view bytes);
  /// Ends what is sent; the other side may still answer.
  void EndSending();
  /// All that has come so far, once it holds `marker` or the other side has closed.
  std::string ReadUntil(std::string_view marker);
  /// Whether bytes or the end have come that have not been read, without waiting for any.
  bool HasSomethingToRead() const;
  /// All that comes before the other side closes.
  std::string ReadAll();
  /// The same, or nothing when the other side has not closed within `bound` of real time.
  std::optional<std::string> ReadAllWithin(std::chrono::milliseconds bound);

 private:
  /// False once the other side has closed.
  bool ReadMore();

  int m_descriptor;
  std::string m_received;
};

}  // namespace test
