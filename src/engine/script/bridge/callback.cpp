/*
 * Lets a Lua function subscribe to a host delegate. Call enters the function's machine, and CallOn
 * pushes the arguments, calls the function and stores its results through the host's pointers.
 * Results are expected in the order that CallBest uses towards scripts: the return value first,
 * then the out parameters.
 */
#include "engine/script/bridge/callback.h"

#include "engine/script/bridge/call.h"
#include "engine/script/bridge/convert.h"

namespace engine::lua {
namespace {

/// Takes over one of a function's results. Nil is the neutral answer, and any value does as a flag.
void TakeResult(lua_State* L, int index, const Type& type, void* result) {
  // Goes by Lua's idea of truth, so 0 and an empty string count as true, and a missing result as
  // false.
  if (type.kind == Kind::Bool) {
    *static_cast<bool*>(result) = lua_toboolean(L, index);
    return;
  }
  const Any value = lua_isnoneornil(L, index) ? Any::Default(type) : ReadAs(L, index, type, "The caller");
  type.assign(result, value.data());
}

class Callback final : public Handler {
 public:
  Callback(lua_State* L, int index, const Signature& signature)
      : m_function(L, index), m_identity(lua_topointer(L, index)), m_signature(signature) {}

  void Call(void** arguments, void* result) override {
    m_function.machine().Run([&](lua_State* L) { CallOn(L, arguments, result); });
  }

  bool IsAlive() const override { return m_function.machine().isOpen(); }

  bool Matches(const Handler& other) const override {
    const auto* callback = dynamic_cast<const Callback*>(&other);
    // Compares the functions' addresses, as two callbacks made of one function are separate
    // objects with anchors of their own.
    return callback && callback->m_identity == m_identity;
  }

 private:
  void CallOn(lua_State* L, void** arguments, void* result) const {
    const auto parameters = m_signature.parameters;
    luaL_checkstack(L, static_cast<int>(parameters.size()) + LUA_MINSTACK, nullptr);
    std::vector<std::pair<Place::Pointer, void*>> changedLists;
    m_function.Push(L);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (IsOut(parameters[i])) continue;
      Push(L, *parameters[i].type, arguments[i]);
      // Keeps the view's place, since the call takes the view itself off the stack.
      if (parameters[i].byReference) changedLists.emplace_back(ToView(L, -1, Kind::List), arguments[i]);
    }
    // The argument count, and the results read from index 1 on, rely on the stack having been
    // empty when CallOn began.
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);

    // The function may return fewer values than are read below. Room beyond the top keeps those
    // indices acceptable to Lua, and they then read as none.
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    int next = 1;
    if (result) TakeResult(L, next++, *m_signature.result, result);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (IsOut(parameters[i])) TakeResult(L, next++, *parameters[i].type, arguments[i]);
    }
    // Copies what the script did to the list back to the caller's own, once the function has
    // returned without an error.
    for (const auto& [view, list] : changedLists) view->type().assign(list, view->Locate());
  }

  Anchor m_function;
  const void* m_identity;
  // Held by reference, so the signature must outlive the callback.
  const Signature& m_signature;
};

}  // namespace

std::unique_ptr<Handler> MakeCallback(lua_State* L, int index, const Signature& signature) {
  return std::make_unique<Callback>(L, index, signature);
}

}  // namespace engine::lua
