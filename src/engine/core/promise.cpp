/*
 * Settles promises and hands their outcome on to the promises made from them. `Then`, `Catch` and
 * `Map` all go through `Follow`, which pairs the callbacks with a new promise and either keeps the
 * pair or serves it at once. When a promise settles, `Tell` runs the callbacks and settles each
 * follower's own promise, so an outcome travels down a chain by nested calls.
 */
#include "engine/core/promise.h"

#include "engine/core/log.h"

namespace engine {

void PromiseState::Resolve(Any value) {
  if (isDone()) return;
  m_value = std::move(value);
  Settle(Status::Resolved);
}

void PromiseState::Reject(std::string error) {
  if (isDone()) return;
  m_error = std::move(error);
  Settle(Status::Rejected);
}

Ref<PromiseState> PromiseState::Then(Delegate<void(const Any&)> onResolved) {
  // Handing the value back unchanged lets the next promise in the chain resolve with it.
  return Map([onResolved](const Any& value) {
    onResolved(value);
    return value;
  });
}

Ref<PromiseState> PromiseState::Catch(Delegate<void(const std::string&)> onRejected) {
  return Follow({.onRejected = std::move(onRejected)});
}

Ref<PromiseState> PromiseState::Map(Delegate<Any(const Any&)> transform) {
  return Follow({.onResolved = std::move(transform)});
}

Ref<PromiseState> PromiseState::All(const std::vector<Ref<PromiseState>>& promises) {
  struct Gathered {
    std::vector<Any> values;
    std::size_t missing;
  };
  const auto all = New<PromiseState>();
  const auto gathered = std::make_shared<Gathered>(std::vector<Any>(promises.size()), promises.size());
  // Without promises no callback would ever count `missing` down to 0.
  if (promises.empty()) all->Resolve(gathered->values);

  for (std::size_t i = 0; i < promises.size(); ++i) {
    promises[i]->Catch([all](const std::string& error) { all->Reject(error); });
    promises[i]->Then([all, gathered, i](const Any& value) {
      // Values land at their promise's index, so the list keeps the order of `promises`, whichever
      // resolves first.
      gathered->values[i] = value;
      if (--gathered->missing == 0) all->Resolve(gathered->values);
    });
  }
  return all;
}

Ref<PromiseState> PromiseState::Follow(Follower follower) {
  const Ref<PromiseState> keptAlive = this;
  follower.next = New<PromiseState>();
  if (isDone()) {
    Tell(follower);
  } else {
    m_followers.push_back(follower);
  }
  return follower.next;
}

void PromiseState::Settle(Status status) {
  // A callback may drop the last other reference to this promise, while `Tell` still reads its
  // members.
  const Ref<PromiseState> keptAlive = this;
  m_status = status;
  // The list is emptied before the callbacks run. One that follows this promise again finds it
  // done and is told at once, so the list being walked never grows.
  for (const Follower& follower : std::exchange(m_followers, {})) Tell(follower);
}

void PromiseState::Tell(const Follower& follower) const {
  try {
    if (m_status == Status::Resolved) {
      follower.next->Resolve(follower.onResolved ? follower.onResolved(m_value) : m_value);
    } else {
      follower.onRejected(m_error);
      follower.next->Reject(m_error);
    }
  } catch (const std::exception& error) {
    // A throwing `onRejected` lands here too: the next promise then gets the new error instead of
    // `m_error`.
    Log::Exception(error, "a promise's callback");
    if (follower.next) follower.next->Reject(error.what());
  }
}

void PromiseState::Describe(ClassBuilder<PromiseState>& type) {
  type.Name("Promise")
      .Constructor<>()
      .Method("Then", &PromiseState::Then)
      .Method("Catch", &PromiseState::Catch)
      .Method("Resolve", &PromiseState::Resolve)
      .Defaults({nullptr})
      .Method("Reject", &PromiseState::Reject)
      .Static("All", &PromiseState::All);
}

}  // namespace engine
