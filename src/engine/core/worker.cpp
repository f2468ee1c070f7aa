/*
 * Runs a function on its own thread and lets the owner cancel it through an atomic flag paired
 * with an eventfd, which wakes waits that a flag alone could not.
 */
#include "engine/core/worker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <system_error>
#include <thread>

namespace engine {

StopSignal::StopSignal() : m_descriptor(eventfd(0, EFD_CLOEXEC)) {
  if (m_descriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot make a stop signal");
}

StopSignal::~StopSignal() {
  close(m_descriptor);
}

void StopSignal::Raise() {
  m_raised = true;
  // Nothing here reads the counter back, so the descriptor stays readable and later sleeps return
  // at once.
  eventfd_write(m_descriptor, 1);
}

void StopSignal::ThrowIfRaised() const {
  if (raised()) throw Stopped();
}

void StopSignal::Sleep(double seconds) const {
  pollfd signal{.fd = m_descriptor, .events = POLLIN};
  // Rounding up keeps a 0.4 ms sleep from becoming a poll of 0.
  if (seconds > 0) poll(&signal, 1, static_cast<int>(std::ceil(seconds * std::milli::den)));
}

struct Worker::Thread : std::thread {
  using std::thread::thread;
};

Worker::Worker(Work work) : m_work(std::move(work)) {
  m_thread = std::make_unique<Thread>([this] {
    try {
      m_work(m_stop);
    } catch (const std::exception& error) {
      m_error = error.what();
    }
    // Set last, so an owner that sees done() can read m_error.
    m_done = true;
  });
}

Worker::~Worker() {
  Stop();
  Wait();
}

void Worker::Wait() {
  if (m_thread->joinable()) m_thread->join();
}

}  // namespace engine
