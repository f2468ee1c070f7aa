/*
 * Sends a request to the route with exactly its path, or else to the folder's files.
 */
#include "services/services.h"

#include "services/static_tree.h"

namespace playpen::services {
namespace {

HttpReply OnlyAllowed(std::string methods) {
  return {.status = engine::net::kMethodNotAllowed, .headers = {{"Allow", std::move(methods)}}};
}

}  // namespace

Services::Services(std::string folder) : m_folder(std::move(folder)) {
  // The routes read folder() while they are added, so m_folder must be set by now.
  AddAllRoutes(*this);
}

void Services::AddRoute(std::string method, std::string path, Handler handler) {
  // A second route for the same path replaces the first, even if its method differs.
  m_routes[std::move(path)] = {std::move(method), std::move(handler)};
}

HttpReply Services::Answer(const IncomingRequest& request) const {
  if (const auto found = m_routes.find(request.path); found != m_routes.end()) {
    const Route& route = found->second;
    // A known path with the wrong method is refused here and never falls through to a file.
    return request.method == route.method ? route.handler(request) : OnlyAllowed(route.method);
  }
  if (request.method != "GET" && request.method != "HEAD") return OnlyAllowed("GET, HEAD");
  return AnswerFromTree(m_folder, request);
}

}  // namespace playpen::services
