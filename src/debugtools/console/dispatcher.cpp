#include "debugtools/console/dispatcher.h"

#include "debugtools/console/main_thread_queue.h"

namespace playpen {
namespace {

/// Not a slot, since other threads ask for it. It is closed and empty between runs.
MainThreadQueue& Queue() {
  static MainThreadQueue queue;
  return queue;
}

bool CheckExists() {
  if (Queue().isOpen()) return true;
  Log::Error("No Dispatcher exists in the scene. Actions will not be invoked!");
  return false;
}

}  // namespace

void Dispatcher::InvokeAsync(std::function<void()> action) {
  if (CheckExists()) Queue().InvokeAsync(std::move(action));
}

void Dispatcher::Invoke(std::function<void()> action) {
  if (CheckExists()) Queue().Invoke(std::move(action));
}

void Dispatcher::Awake() {
  if (Queue().isOpen()) return engine::DestroyImmediate(Ref(this));
  m_isTheInstance = true;
  Queue().Open();
}

void Dispatcher::Update() {
  Queue().Drain();
}

void Dispatcher::OnDestroy() {
  if (m_isTheInstance) Queue().Close();
}

}  // namespace playpen
