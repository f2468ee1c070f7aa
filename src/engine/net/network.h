#pragma once

#include <optional>

#include "engine/net/http_client.h"

/// What this run knows of the network.
namespace engine::Network {

/// Whether a request has a chance: the machine is connected to something, or the servers are on loopback.
/// A headless run counts as connected, so that its outcome does not depend on the machine.
bool isReachable();

/// Plays a device that is offline or online; nothing gives the decision back.
void SetReachable(std::optional<bool> reachable);

/// Whom requests trust; at first, what the app's "app.json" says.
net::Trust& trust();

}  // namespace engine::Network
