#include "engine/core/job.h"

#include <atomic>
#include <thread>

namespace engine {

struct Job::Worker {
  explicit Worker(std::function<void()> work) : work(std::move(work)), thread([this] { Run(); }) {}

  void Run() {
    try {
      work();
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    done = true;
  }

  std::function<void()> work;
  std::string error;
  std::atomic<bool> done = false;
  std::jthread thread;
};

Job::Job(std::function<void()> work) : m_worker(std::make_unique<Worker>(std::move(work))) {}

Job::~Job() = default;

bool Job::isDone() const {
  return m_worker->done;
}

const std::string& Job::error() const {
  return m_worker->error;
}

}  // namespace engine
