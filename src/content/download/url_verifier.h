#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/worker.h"

namespace playpen {

/// Chooses the base URL of a download from a group of candidates, off the main thread so that a check may
/// take its time. At present every candidate passes, and the first is taken.
class URLVerifier : public engine::Operation {
 public:
  explicit URLVerifier(std::vector<std::string> urlGroup) : m_urlGroup(std::move(urlGroup)) {}

  static bool Verify(const std::string& url);

  void Start();
  /// Makes it done, without a URL.
  void Abort();

  bool isDone() const override { return m_done; }
  /// Once done; empty when there was no candidate.
  std::string URL() const { return m_done ? m_url : ""; }

 private:
  std::vector<std::string> m_urlGroup;
  std::string m_url;
  std::atomic<bool> m_done = false;
  std::optional<engine::Worker> m_worker;
};

}  // namespace playpen
