#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Thrown by StopSignal::ThrowIfRaised.
struct Stopped : std::exception {
  const char* what() const noexcept override { return "Aborted"; }
};

/// Tells work on another thread to give up. Waits that watch it end at once.
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();

  void Raise();
  bool raised() const { return m_raised; }
  void ThrowIfRaised() const;

  /// Sleeps on real time, until the signal is raised at the latest.
  void Sleep(double seconds) const;

  /// Becomes readable when the signal is raised, for a caller that polls.
  int descriptor() const { return m_descriptor; }

 private:
  std::atomic<bool> m_raised = false;
  int m_descriptor;
};

/// Runs work on a thread of its own, so that no frame waits for it. The work must leave objects, references
/// and slots alone; its owner looks at done() each frame and may then read whatever the work wrote.
/// A routine that only wants to wait for it uses `Job`.
class Worker {
 public:
  using Work = std::function<void(const StopSignal& stop)>;

  explicit Worker(Work work);
  /// Stops the work and waits for it: declare a worker after everything that its work uses.
  ~Worker();

  bool done() const { return m_done; }
  /// Once done: the message of the exception that ended the work, if one did.
  const std::optional<std::string>& error() const { return m_error; }

  /// Asks the work to give up, and returns at once.
  void Stop() { m_stop.Raise(); }
  void Wait();

 private:
  struct Thread;

  Work m_work;
  StopSignal m_stop;
  std::atomic<bool> m_done = false;
  std::optional<std::string> m_error;
  std::unique_ptr<Thread> m_thread;
};

}  // namespace engine
