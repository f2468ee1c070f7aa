#pragma once

#include "engine/script/bridge/machine.h"

namespace engine::lua {

/// Whether scripts leave the parameter out, and get its value as a further result.
inline bool IsOut(const Parameter& parameter) {
  return parameter.byReference && parameter.type->kind != Kind::List;
}

/// What is called, in two parts so that the name is only put together for a message.
struct Callee {
  const std::string& owner;
  std::string_view member;

  std::string Name() const { return member.empty() ? owner : fmt::format("{}.{}", owner, member); }
};

/// Calls the overload that best fits the stack from `first` on, pushes its results and answers their number.
int CallBest(lua_State* L, int first, std::span<const Callable> overloads, void* self, const Callee& callee);

/// Throws the error again with `name` in front of it.
[[noreturn]] void RethrowFrom(const std::string& name, const std::exception& error);

/// Runs the host's code, and puts the callee's name in front of its error.
template <class Body>
void CallHost(const Callee& callee, Body body) {
  try {
    body();
  } catch (const std::exception& error) {
    RethrowFrom(callee.Name(), error);
  }
}

/// The same for a member. Nothing is built for the name unless there is an error: this is the way of every
/// property read.
template <class Body>
[[gnu::always_inline]] inline void CallHost(const Member& member, Body body) {
  try {
    body();
  } catch (const std::exception& error) {
    RethrowFrom(member.FullName(), error);
  }
}

}  // namespace engine::lua
