/*
 * Serves the folder's summary file, read anew for each request so that edits show at once.
 */
#include "services/summary_route.h"

#include "engine/core/text.h"
#include "engine/io/files.h"

namespace playpen::services {

void AddSummaryRoute(Services& services) {
  const std::string path = engine::io::JoinPath(services.folder(), "summary");
  services.AddRoute("GET", "/summary", [path](const IncomingRequest& request) -> HttpReply {
    const std::optional<std::string> summary = engine::io::TryReadFile(path);
    if (!summary) return {engine::net::kNotFound};
    // The Host header holds the name and port that the client used, so the filled-in addresses are
    // ones it can reach.
    const std::string server = "http://" + request.headers["Host"];
    return HttpReply::Text(engine::text::Replace(*summary, "{server}", server), "application/json");
  });
}

}  // namespace playpen::services
