/*
 * Keeps actions in named queues that its update serves, and supplies routines that spread work
 * over frames or seconds. A map owns the queues, and a list of pointers into it records the order
 * in which they are served. The routines use neither and keep their arguments in their own frames.
 */
#include "foundation/coroutine_runner.h"

#include "engine/net/web_request.h"

namespace playpen {

void CoroutineRunner::AddActionToQueue(const std::string& taskName, Action action) {
  const auto [entry, isNew] = m_queues.try_emplace(taskName);
  // Map entries do not move when others are added, and none is erased here, so the pointer stays
  // valid. For the same reason ClearQueue empties a queue but leaves its entry.
  if (isNew) m_visitingOrder.push_back(&entry->second);
  entry->second.push_back(std::move(action));
}

void CoroutineRunner::AddActionToImmediate(Action action) {
  AddActionToQueue(IMMEDIATE_TASK, std::move(action));
}

void CoroutineRunner::ClearQueue(const std::string& taskName) {
  const auto found = m_queues.find(taskName);
  if (!taskName.empty() && found != m_queues.end()) found->second.clear();
}

void CoroutineRunner::Update() {
  if (const auto immediate = m_queues.find(IMMEDIATE_TASK); immediate != m_queues.end()) {
    while (!immediate->second.empty()) RunFirst(immediate->second);
  }
  // A queue that one of these actions opens is served from the next frame on.
  for (size_t i = 0, count = m_visitingOrder.size(); i < count; ++i) {
    if (!m_visitingOrder[i]->empty()) RunFirst(*m_visitingOrder[i]);
  }
}

void CoroutineRunner::RunFirst(Queue& queue) {
  // The action leaves the queue before it runs, so it may add to or clear that queue, and one that
  // throws is not repeated.
  const Action action = std::move(queue.front());
  queue.pop_front();
  action();
}

Routine CoroutineRunner::ActionOneByOne(ActionList actions) {
  for (size_t i = 0; i < actions->size(); ++i) {
    // The copy keeps the action alive if it appends to the list and the vector reallocates.
    const Action action = (*actions)[i];
    action();
    co_await NextFrame();
  }
}

Routine CoroutineRunner::ActionOneByOneWithDelay(ActionList actions, float delayTime) {
  for (size_t i = 0; i < actions->size(); ++i) {
    const Action action = (*actions)[i];
    action();
    co_await WaitForSeconds(delayTime);
  }
}

Routine CoroutineRunner::ActionAfterDelay(Action action, float delayTime) {
  return DelayBetweenActions(nullptr, delayTime, std::move(action));
}

Routine CoroutineRunner::DelayBetweenActions(Action first, float delayTime, Action second) {
  first();
  co_await WaitForSeconds(delayTime);
  second();
}

Routine CoroutineRunner::InfiniteDoOneAction(Delegate<bool()> action, float interval) {
  do {
    co_await WaitForSeconds(interval);
  } while (action());
}

Routine CoroutineRunner::EveryFrameDoOneAction(Delegate<bool()> action) {
  do {
    co_await NextFrame();
  } while (action());
}

Routine CoroutineRunner::WWWLoader(std::string path, Delegate<void(Ref<engine::WebRequest>)> onSucceed) {
  const auto request = engine::WebRequest::Get(path);
  request->readsFiles = true;
  request->Send();
  co_await request;
  onSucceed(request);
}

}  // namespace playpen
