/*
 * Decides whether the network counts as reachable and gives access to the trust settings, with one
 * NetworkState from Slot behind both. A played decision outranks everything else; the machine's
 * own addresses are asked last.
 */
#include "engine/net/network.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/io/application.h"
#include "engine/io/paths.h"
#include "engine/net/addresses.h"
#include "engine/net/url.h"

namespace engine {
namespace {

net::Trust TrustOfApp() {
  const AppInfo& info = Application::info();
  net::Trust trust{.allowsPlainHttp = info.allowPlainHttp};
  if (!info.trustedCertificates.empty()) {
    trust.certificateFile = io::JoinPath(Application::appPath(), info.trustedCertificates);
  }
  return trust;
}

struct NetworkState {
  std::optional<bool> playedReachability;
  // Filled when the state is created; later changes go through the reference that trust() returns.
  net::Trust trust = TrustOfApp();
};

}  // namespace

bool Network::isReachable() {
  // Tests whether a decision is present, not its value, so a played false is returned too.
  if (const auto played = Slot<NetworkState>().playedReachability) return *played;
  const RuntimeOptions& options = Runtime::Current().options();
  if (options.headless || net::IsLoopbackUrl(options.services)) return true;
  return std::ranges::any_of(net::LocalAddresses(), &net::LocalAddress::leadsOutside);
}

void Network::SetReachable(std::optional<bool> reachable) {
  Slot<NetworkState>().playedReachability = reachable;
}

net::Trust& Network::trust() {
  return Slot<NetworkState>().trust;
}

}  // namespace engine
