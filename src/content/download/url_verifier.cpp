/*
 * Picks a URL from a group on a worker; as Verify accepts whatever it gets, that is the first one.
 */
#include "content/download/url_verifier.h"

#include <algorithm>

namespace playpen {

bool URLVerifier::Verify(const std::string&) {
  return true;
}

void URLVerifier::Start() {
  if (m_worker) return;
  m_done = m_urlGroup.empty();
  if (m_done) return;
  m_worker.emplace([this](const engine::StopSignal&) {
    const auto chosen = std::find_if(m_urlGroup.begin(), m_urlGroup.end(), Verify);
    if (chosen != m_urlGroup.end()) m_url = *chosen;
    // Set last, after m_url has its value.
    m_done = true;
  });
}

void URLVerifier::Abort() {
  m_worker.reset();
  m_url.clear();
  m_done = true;
}

}  // namespace playpen
