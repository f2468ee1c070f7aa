#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::net {

/// Thrown by StopSignal::ThrowIfRaised.
struct Stopped : std::exception {
  const char* what() const noexcept override { return "Stopped"; }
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

/// Runs one job on a thread of its own, so that no frame waits for it. The job must leave the scene, the log
/// and every `Ref` alone; its owner looks at done() each frame and may then read whatever the job wrote.
class Worker {
 public:
  using Job = std::function<void(const StopSignal& stop)>;

  explicit Worker(Job job);
  /// Stops the job and waits for it: declare a worker after everything that its job uses.
  ~Worker();

  bool done() const { return m_done; }
  /// Once done: the message of the exception that ended the job, if one did.
  const std::optional<std::string>& error() const { return m_error; }

  /// Asks the job to give up, and returns at once.
  void Stop() { m_stop.Raise(); }
  void Wait();

 private:
  struct Thread;

  StopSignal m_stop;
  std::atomic<bool> m_done = false;
  std::optional<std::string> m_error;
  std::unique_ptr<Thread> m_thread;
};

}  // namespace engine::net
