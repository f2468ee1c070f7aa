#pragma once

#include "engine/core/object.h"
#include "engine/core/worker.h"

namespace engine {

/// Work on a thread of its own, for a routine to `co_await`: `New<Job>([...] { ... })`.
///
/// The work must not touch objects, references, delegates or slots. Dropping the job waits for the work, and
/// what it captured is released on the main thread.
class Job : public Operation {
 public:
  explicit Job(std::function<void()> work);
  /// For long work, which should watch the signal: dropping the job raises it.
  explicit Job(Worker::Work work) : m_worker(std::move(work)) {}

  bool isDone() const override { return m_worker.done(); }
  /// Once done: the message of the exception that ended the work, or empty.
  std::string error() const { return m_worker.error().value_or(""); }

 private:
  Worker m_worker;
};

}  // namespace engine
