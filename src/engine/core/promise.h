#pragma once

#include "engine/core/class.h"

namespace engine {

/// A value that comes later, as scripts see it: the class "Promise". C++ code uses `Promise<T>`.
class PromiseState : public Operation {
 public:
  enum class Status { Pending, Resolved, Rejected };

  Status status() const { return m_status; }
  bool isDone() const override { return m_status != Status::Pending; }
  const Any& value() const { return m_value; }
  const std::string& error() const { return m_error; }

  /// Only the first `Resolve` or `Reject` counts.
  void Resolve(Any value);
  void Reject(std::string error);

  /// Calls back on resolution, at once if that has happened. The answer settles as this promise does, except
  /// that an error in the callback is logged and rejects it.
  Ref<PromiseState> Then(Delegate<void(const Any&)> onResolved);
  /// The same for rejection.
  Ref<PromiseState> Catch(Delegate<void(const std::string&)> onRejected);
  /// A promise of what `transform` makes of this one's value.
  Ref<PromiseState> Map(Delegate<Any(const Any&)> transform);

  /// A promise of the list of all the values, rejected as soon as one of the promises is.
  static Ref<PromiseState> All(const std::vector<Ref<PromiseState>>& promises);

  static void Describe(ClassBuilder<PromiseState>& type);

 private:
  struct Follower {
    Delegate<Any(const Any&)> onResolved;
    Delegate<void(const std::string&)> onRejected;
    Ref<PromiseState> next;
  };

  Ref<PromiseState> Follow(Follower follower);
  void Settle(Status status);
  void Tell(const Follower& follower) const;

  Status m_status = Status::Pending;
  Any m_value;
  std::string m_error;
  std::vector<Follower> m_followers;
};

/// A shared handle to a `T` that comes later. A routine can `co_await` it and then ask how it ended.
template <class T>
class Promise : public Ref<PromiseState> {
 public:
  /// No promise at all; see `Pending`.
  Promise() = default;
  explicit Promise(const Ref<PromiseState>& state) : Ref(state) {}

  static Promise Pending() { return Promise(New<PromiseState>()); }

  static Promise Resolved(const T& value) {
    Promise promise = Pending();
    promise.Resolve(value);
    return promise;
  }

  static Promise Rejected(std::string error) {
    Promise promise = Pending();
    promise.Reject(std::move(error));
    return promise;
  }

  static Promise<std::vector<T>> All(const std::vector<Promise>& promises) {
    return Promise<std::vector<T>>(PromiseState::All({promises.begin(), promises.end()}));
  }

  void Resolve(const T& value) const { (*this)->Resolve(value); }
  void Reject(std::string error) const { (*this)->Reject(std::move(error)); }

  bool isResolved() const { return (*this)->status() == PromiseState::Status::Resolved; }
  bool isRejected() const { return (*this)->status() == PromiseState::Status::Rejected; }
  /// `T{}` unless resolved.
  T value() const { return isResolved() ? (*this)->value().template As<T>() : T{}; }
  const std::string& error() const { return (*this)->error(); }

  Promise Then(Delegate<void(T)> onResolved) const {
    return Promise((*this)->Then([onResolved](const Any& value) { onResolved(value.As<T>()); }));
  }

  Promise Catch(Delegate<void(const std::string&)> onRejected) const {
    return Promise((*this)->Catch(std::move(onRejected)));
  }

  template <class U>
  Promise<U> Map(std::type_identity_t<Delegate<U(T)>> transform) const {
    return Promise<U>(
        (*this)->Map([transform](const Any& value) -> Any { return transform(value.As<T>()); }));
  }
};

}  // namespace engine
