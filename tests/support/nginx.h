#pragma once

#include <optional>
#include <string>

#include "support/folders.h"
#include "support/program.h"

namespace test {

/// A real nginx that serves a folder over TLS on a free loopback port, under a certificate of its own making.
class Nginx {
 public:
  explicit Nginx(const std::string& root);
  ~Nginx();

  /// "https://127.0.0.1:PORT/" and the path.
  std::string Url(const std::string& path = "") const;
  /// What a client must trust: see `Network::trust`.
  std::string certificateFile() const { return m_folder / "certificate.pem"; }

  /// One line of status, path and Range header for each request that has been answered.
  std::string AccessLog() const;

 private:
  TemporaryFolder m_folder;
  int m_port = 0;
  std::optional<Program> m_server;
};

}  // namespace test
