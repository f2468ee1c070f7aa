/*
 * Starts an nginx process for a test and stops it again. The constructor makes a certificate,
 * opens the listening socket, writes the configuration and launches the server, in that order,
 * since each later step uses what came before. Everything lives in one temporary folder, which is
 * also the server's prefix, so the relative paths in the configuration end up there.
 */
#include "support/nginx.h"

#include <fmt/core.h>

#include <csignal>

#include "engine/io/files.h"
#include "support/loopback_socket.h"

namespace test {
namespace {

// This is a fmt format string: doubled braces become single ones, and the two open slots take the
// port and the root, in that order.
constexpr char kConfiguration[] = R"(
daemon off;
user root;  # So that the worker may read the tests' folders; ignored unless root starts it.
pid nginx.pid;
events {{}}
http {{
  log_format brief '$status $uri $http_range';
  access_log access.log brief;
  client_body_temp_path temp;
  fastcgi_temp_path temp;
  proxy_temp_path temp;
  scgi_temp_path temp;
  uwsgi_temp_path temp;
  server {{
    listen 127.0.0.1:{} ssl;
    ssl_certificate certificate.pem;
    ssl_certificate_key key.pem;
    root "{}";
  }}
}})";

}  // namespace

Nginx::Nginx(const std::string& root) {
  const ProgramResult made =
      RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                  "-subj", "/CN=Test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                  m_folder / "key.pem", "-out", certificateFile()});
  if (made.exitCode != 0) throw std::runtime_error(made.output);

  // nginx inherits a socket that already listens: nobody can take the port, and there is no start to wait
  // for.
  const LoopbackSocket socket(LoopbackSocket::kInherited);
  m_port = socket.port();
  const std::string configuration = m_folder.Write("nginx.conf", fmt::format(kConfiguration, m_port, root));
  // nginx reads the numbers of inherited sockets from the NGINX variable, each ended by a
  // semicolon. Its own copy stays open when the local socket closes at the end of this
  // constructor.
  m_server.emplace(
      std::vector<std::string>{"/usr/sbin/nginx", "-e", "stderr", "-p", m_folder.path(), "-c", configuration},
      Environment{{"NGINX", fmt::format("{};", socket.descriptor())}});
}

// Not killed, which would leave its worker behind.
Nginx::~Nginx() {
  m_server->Signal(SIGTERM);
  // Waiting ensures that the server has ended before the members, and with them its folder, are
  // destroyed.
  m_server->Wait();
}

std::string Nginx::Url(const std::string& path) const {
  return fmt::format("https://127.0.0.1:{}/{}", m_port, path);
}

std::string Nginx::AccessLog() const {
  return engine::io::TryReadFile(m_folder / "access.log").value_or("");
}

}  // namespace test
