#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

/// One subscriber of a delegate, with its signature erased so that scripts can be subscribers too.
class Handler {
 public:
  virtual ~Handler() = default;

  /// `arguments` point to the argument values; `result` to the answer to assign, or is null for `void`.
  virtual void Call(void** arguments, void* result) = 0;

  /// A handler that answers false is never called, and counts as no subscriber.
  virtual bool IsAlive() const { return true; }

  /// Whether `DelegateBase::RemoveHandler(other)` means this one.
  virtual bool Matches(const Handler& other) const { return this == &other; }
};

/// Names one `Add`, for a later `Remove`.
enum class Subscription : std::uint64_t { None };

/// The untyped part of `Delegate`; all delegates have this layout.
class DelegateBase {
 public:
  DelegateBase();
  DelegateBase(const DelegateBase&);
  DelegateBase(DelegateBase&&) noexcept;
  DelegateBase& operator=(DelegateBase) noexcept;
  ~DelegateBase();

  /// True when a call would reach somebody.
  explicit operator bool() const { return Count() > 0; }
  int Count() const;

  void Remove(Subscription subscription);
  /// Removes everything that `owner` added.
  void Remove(const Object* owner);
  void Clear();

  Subscription AddHandler(std::unique_ptr<Handler> handler, const Object* owner = nullptr);
  /// Removes the latest handler that matches.
  void RemoveHandler(const Handler& handler);
  /// Adds all of `other`'s subscribers.
  Subscription Append(const DelegateBase& other);
  /// Calls those who were subscribed when the call began. An error ends the call and reaches the caller.
  void Raise(void** arguments, void* result) const;

 protected:
  /// Takes ownership. A plain pointer, since a `unique_ptr` for each lambda is slow to compile.
  void AddNew(Handler* handler, const Object* owner);

 private:
  struct List;
  template <class Edit>
  void Change(Edit edit);

  std::shared_ptr<const List> m_list;
};

template <class Signature>
class Delegate;

/// An event or a callback: any number of subscribers, called in order. The last one's answer counts; without
/// one the answer is `R{}`. A subscriber that is given an owner ends with it:
///
///     button->OnClick.Add(this, &Panel::Close);
///     Fetch(url, {this, [this](int status) { Show(status); }});
template <class R, class... A>
class Delegate<R(A...)> : public DelegateBase {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
  requires(!std::is_same_v<F, Delegate> && std::is_invocable_r_v<R, F&, A&...>) Delegate(F function) {
    AddNew(new Bound<F>(std::move(function)), nullptr);
  }

  template <std::derived_from<Object> Owner, class F>
  Delegate(Owner* owner, F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      *this = {owner, [owner, function](A&... arguments) { return (owner->*function)(arguments...); }};
    } else {
      AddNew(new Bound<F>(std::move(function)), owner);
    }
  }

  template <class Owner, class F>
  Delegate(const Ref<Owner>& owner, F function) : Delegate(&*owner, std::move(function)) {}

  Subscription Add(const Delegate& subscriber) { return Append(subscriber); }

  template <class Owner, class F>
  Subscription Add(const Owner& owner, F function) {
    return Append(Delegate(owner, std::move(function)));
  }

  R operator()(A... arguments) const {
    void* pointers[] = {const_cast<void*>(static_cast<const void*>(&arguments))..., nullptr};
    if constexpr (std::is_void_v<R>) {
      Raise(pointers, nullptr);
    } else {
      R result{};
      Raise(pointers, &result);
      return result;
    }
  }

 private:
  template <class F>
  struct Bound final : Handler {
    explicit Bound(F&& f) : function(std::move(f)) {}

    void Call(void** arguments, void* result) override {
      Unpack(arguments, result, std::index_sequence_for<A...>{});
    }

    template <std::size_t... I>
    void Unpack([[maybe_unused]] void** arguments, [[maybe_unused]] void* result, std::index_sequence<I...>) {
      if constexpr (std::is_void_v<R>) {
        function(*static_cast<std::remove_reference_t<A>*>(arguments[I])...);
      } else {
        *static_cast<R*>(result) = function(*static_cast<std::remove_reference_t<A>*>(arguments[I])...);
      }
    }

    F function;
  };
};

using Action = Delegate<void()>;

}  // namespace engine
