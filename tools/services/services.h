#pragma once

#include <map>
#include <string>

#include "engine/net/http_listener.h"

namespace playpen::services {

using engine::net::HttpReply;
using engine::net::IncomingRequest;

/// Stands in for the maker's servers: a request goes to the route of its path, or else to the folder's files.
class Services {
 public:
  using Handler = std::function<HttpReply(const IncomingRequest& request)>;

  explicit Services(std::string folder);

  /// Where the static tree and the routes' JSON files lie.
  const std::string& folder() const { return m_folder; }

  /// Handlers run one at a time, so they may keep state without a lock.
  void AddRoute(std::string method, std::string path, Handler handler);

  HttpReply Answer(const IncomingRequest& request) const;

 private:
  struct Route {
    std::string method;
    Handler handler;
  };

  std::string m_folder;
  std::map<std::string, Route> m_routes;
};

/// Adds the routes of every server. Each has a source file of its own, and one line in routes.cpp.
void AddAllRoutes(Services& services);

}  // namespace playpen::services
