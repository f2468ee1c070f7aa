#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace playpen {

/// Actions that other threads hand to the main thread. There they run at once.
class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  /// An action failed, which has been logged, or the queue was closed.
  struct NotDone : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Makes the calling thread the main one, and takes actions from now on.
  void Open();
  /// Drops what is queued and releases every waiting thread.
  void Close();
  bool isOpen() const;
  bool isMainThread() const;

  void InvokeAsync(Work action);
  /// Waits for the action. Throws `NotDone`. Since closing ends the wait even while
  /// the action runs, the action must own what it uses of the caller's.
  void Invoke(Work action);

  /// Runs what has been queued so far, and logs failures.
  void Drain();

 private:
  struct Entry {
    Work action;
    bool isOver = false;
    std::optional<std::string> failure;
  };

  void Finish(Entry& entry, std::optional<std::string> failure);

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::shared_ptr<Entry>> m_entries;  ///< The first stays here while it runs.
  std::thread::id m_mainThread;
  bool m_open = false;
};

}  // namespace playpen
