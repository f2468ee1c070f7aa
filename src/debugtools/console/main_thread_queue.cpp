#include "debugtools/console/main_thread_queue.h"

#include "engine/core/log.h"

namespace playpen {
namespace {

constexpr const char* kClosed = "The main thread takes no more actions";

}  // namespace

void MainThreadQueue::Open() {
  const std::lock_guard lock(m_mutex);
  m_mainThread = std::this_thread::get_id();
  m_open = true;
}

void MainThreadQueue::Close() {
  const std::lock_guard lock(m_mutex);
  m_open = false;
  while (!m_entries.empty()) Finish(*m_entries.front(), kClosed);
}

bool MainThreadQueue::isOpen() const {
  const std::lock_guard lock(m_mutex);
  return m_open;
}

bool MainThreadQueue::isMainThread() const {
  const std::lock_guard lock(m_mutex);
  return m_mainThread == std::this_thread::get_id();
}

void MainThreadQueue::InvokeAsync(Work action) {
  if (isMainThread()) return action();
  const std::lock_guard lock(m_mutex);
  if (m_open) m_entries.push_back(std::make_shared<Entry>(std::move(action)));
}

void MainThreadQueue::Invoke(Work action) {
  if (isMainThread()) return action();
  std::unique_lock lock(m_mutex);
  if (!m_open) throw NotDone(kClosed);
  const auto entry = m_entries.emplace_back(std::make_shared<Entry>(std::move(action)));
  m_changed.wait(lock, [&] { return entry->isOver; });
  if (entry->failure) throw NotDone(*entry->failure);
}

void MainThreadQueue::Drain() {
  std::unique_lock lock(m_mutex);
  for (std::size_t left = m_entries.size(); left > 0 && !m_entries.empty(); --left) {
    const auto entry = m_entries.front();
    std::optional<std::string> failure;
    lock.unlock();
    try {
      entry->action();
    } catch (const std::exception& error) {
      engine::Log::Exception(error, "an action handed to the main thread");
      failure = error.what();
    }
    lock.lock();
    if (!entry->isOver) Finish(*entry, std::move(failure));
  }
}

// Of the first entry, with the lock held.
void MainThreadQueue::Finish(Entry& entry, std::optional<std::string> failure) {
  entry.isOver = true;
  entry.failure = std::move(failure);
  m_entries.pop_front();
  m_changed.notify_all();
}

}  // namespace playpen
