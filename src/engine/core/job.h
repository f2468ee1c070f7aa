#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

/// Work on a thread of its own, for a routine to `co_await`: `New<Job>([...] { ... })`.
///
/// The work must not touch objects, references, delegates or slots. Dropping the job waits for the work, and
/// what it captured is released on the main thread.
class Job : public Operation {
 public:
  explicit Job(std::function<void()> work);
  ~Job() override;

  bool isDone() const override;
  /// Once done: the message of the exception that ended the work, or empty.
  const std::string& error() const;

 private:
  struct Worker;
  std::unique_ptr<Worker> m_worker;
};

}  // namespace engine
