#pragma once

#include "debugtools/console/console.h"
#include "engine/net/http_listener.h"

namespace playpen {

/// Answers the console's requests, on the listener's thread; see docs/protocols/console.md.
class ConsoleRoutes {
 public:
  using Request = engine::net::IncomingRequest;
  using Reply = engine::net::HttpReply;

  /// On the main thread.
  ConsoleRoutes();

  Reply HandleRequest(Request request) const;

  /// The refusal of a request that calls the device by a name rather than by its address, or that a browser
  /// says another site has caused.
  static std::optional<Reply> RefuseForeign(const Request& request);

 private:
  /// Nothing when no route takes the request.
  std::optional<Reply> Route(Request& request) const;
  std::optional<Reply> ConsoleRoute(const std::string& path, const engine::net::HttpFields& query) const;
  std::optional<Reply> FileHandler(const std::string& name, bool download) const;
  /// Takes the request, whose body may be large.
  Reply UploadOnMainThread(Request request) const;
  Reply Upload(const Request& request) const;
  Reply Unzip(const std::string& archive, Reply success) const;

  Console& m_console;
  std::string fileRoot;
  std::string cacheRoot;
};

}  // namespace playpen
