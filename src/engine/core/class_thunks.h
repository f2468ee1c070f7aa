#pragma once

#include <cstring>

#include "engine/core/member.h"

// Turns member pointers and functions into the erased form of member.h. Only `ClassBuilder` needs this.

namespace engine::detail {

template <class Pointer>
Target Pack(Pointer pointer) {
  static_assert(sizeof pointer <= sizeof(Target));
  Target target{};
  std::memcpy(target.bytes, &pointer, sizeof pointer);
  return target;
}

template <class Pointer>
Pointer Unpack(const Target& target) {
  Pointer pointer;
  std::memcpy(&pointer, target.bytes, sizeof pointer);
  return pointer;
}

/// A lambda becomes a function pointer, so that all of one signature share a thunk.
template <class F>
auto Plain(F function) {
  if constexpr (std::is_member_pointer_v<F>) {
    return function;
  } else {
    return +function;
  }
}

template <class T>
T& SelfAs(void* self) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return *static_cast<T*>(static_cast<Object*>(self));
  } else {
    return *static_cast<T*>(self);
  }
}

/// Applies a member pointer or a function to `self`, or with `Self` void calls a function without it.
template <class Self, class F, class... A>
decltype(auto) Apply(F function, [[maybe_unused]] void* self, A&... arguments) {
  if constexpr (std::is_void_v<Self>) {
    return function(arguments...);
  } else if constexpr (std::is_member_object_pointer_v<F>) {
    return (SelfAs<Self>(self).*function);
  } else if constexpr (std::is_member_function_pointer_v<F>) {
    return (SelfAs<Self>(self).*function)(arguments...);
  } else {
    return function(SelfAs<Self>(self), arguments...);
  }
}

template <class Self, class F>
struct FieldPlace {
  using Value = std::remove_reference_t<decltype(Apply<Self>(F{}, nullptr))>;
  static void* Locate(const Target& target, void* self) { return &Apply<Self>(Unpack<F>(target), self); }
};

template <class Self, class F, class R, class Indices, class... A>
struct Thunk;

template <class Self, class F, class R, std::size_t... I, class... A>
struct Thunk<Self, F, R, std::index_sequence<I...>, A...> {
  static void Call(const Target& target, void* self, [[maybe_unused]] void** arguments,
                   [[maybe_unused]] void* result) {
    const F function = Unpack<F>(target);
    if constexpr (std::is_void_v<R>) {
      Apply<Self>(function, self, Passing<std::remove_cvref_t<A>>::From(arguments[I])...);
    } else if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<R>>) {
      *static_cast<Held<R>*>(result) =
          &Apply<Self>(function, self, Passing<std::remove_cvref_t<A>>::From(arguments[I])...);
    } else {
      *static_cast<Held<R>*>(result) =
          Apply<Self>(function, self, Passing<std::remove_cvref_t<A>>::From(arguments[I])...);
    }
  }
};

template <class Self, class R, class... A, class F>
Callable MakeCallable(F function) {
  return {&kSignature<R, A...>, &Thunk<Self, F, R, std::index_sequence_for<A...>, A...>::Call,
          Pack(function)};
}

template <class Self, class R, class C, class... A, bool NoThrow>
Callable Bind(R (C::*method)(A...) noexcept(NoThrow)) {
  return MakeCallable<Self, R, A...>(method);
}

template <class Self, class R, class C, class... A, bool NoThrow>
Callable Bind(R (C::*method)(A...) const noexcept(NoThrow)) {
  return MakeCallable<Self, R, A...>(method);
}

/// A data member as a getter: a field that scripts may only read.
template <class Self, class V, class C>
requires(!std::is_function_v<V>) Callable Bind(V C::*field) {
  return MakeCallable<Self, V>(field);
}

template <class Self, class R, class First, class... A, bool NoThrow>
requires(!std::is_void_v<Self>) Callable Bind(R (*function)(First, A...) noexcept(NoThrow)) {
  return MakeCallable<Self, R, A...>(function);
}

template <class Self, class R, class... A, bool NoThrow>
requires std::is_void_v<Self> Callable Bind(R (*function)(A...) noexcept(NoThrow)) {
  return MakeCallable<void, R, A...>(function);
}

}  // namespace engine::detail
