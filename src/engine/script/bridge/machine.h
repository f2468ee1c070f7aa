#pragma once

#include <fmt/core.h>

#include <lua.hpp>

#include "engine/scene/script_charge.h"
#include "engine/script/bridge/bindings.h"
#include "engine/script/lua_env.h"

// Lua is built as C++ here, so its errors unwind the stack and run destructors. They are not
// `std::exception`s: nothing in the bridge may catch everything.

namespace engine::lua {

/// A Lua state. Whatever the host holds of it shares it, and so can tell when it has been closed.
class Machine : public std::enable_shared_from_this<Machine> {
 public:
  Machine();
  ~Machine();

  static Machine& Of(lua_State* L) { return **static_cast<Machine**>(lua_getextraspace(L)); }

  /// The only way in for the host: runs `body(L)` in protected mode on an empty stack, and throws a Lua error
  /// as an `Error`.
  template <class Body>
  void Run(Body body) {
    RunErased({&body, [](void* erased, lua_State* L) { (*static_cast<Body*>(erased))(L); }});
  }

  bool isOpen() const { return m_open; }
  /// True while the state's last finalisers run, when nothing new would be finalised any more.
  bool isTearingDown() const { return !m_state; }
  /// The state itself goes when the outermost `Run` has ended.
  void Close();

  /// Gives up a slot of the registry. It is only noted, since a destructor may run at any point of Lua's
  /// work.
  void Release(int slot);
  void DropReleased(lua_State* L);

  std::vector<LuaEnv::Loader> loaders;
  Bindings bindings;

  /// What the script watch knows of the outermost call from the host, once it has lasted a while.
  struct Held {
    double since = -1;  ///< On the watch's clock; below 0 until its first look.
    double nextLook = 0;
    bool named = false;
    bool stopping = false;  ///< Then every instruction raises, so that no `pcall` can keep the script going.
    /// Where the script was stopped, and why, with the traceback of the coroutine that ran there: every error
    /// of the stop tells this, whichever resumer or caller it unwinds.
    std::string stopMessage;
    std::string stopTrace;
  };
  Held held;
  /// Calls from the host in progress.
  int depth = 0;

  /// What the state's values hold now, in bytes, and at most so far.
  std::size_t bytes() const { return m_bytes; }
  std::size_t peakBytes() const { return m_peakBytes; }
  std::size_t memoryBound = LuaEnv::kMemoryBound;
  /// An allocation that the bound refused, once Lua has collected what it could and asked again: the place
  /// of the script that asked for it, for the error of its stop.
  struct Refusal {
    bool pending = false;
    const void* block = nullptr;  ///< Of the request, to tell Lua's second try from another request.
    std::size_t size = 0;
    bool confirmed = false;  ///< Lua's full collection did not make room for it.
    std::string place;
    std::string trace;
  };
  Refusal refusal;
  /// When a script was stopped for a bound, until the host takes it: which bound it would have passed.
  std::string memoryStop;
  /// What the host holds for the scripts outside their values: the things they made. Charges outlive the
  /// state, and so hold it.
  std::shared_ptr<ScriptAccount> account = std::make_shared<ScriptAccount>();
  /// Set when what the values hold has come up to `collectAt`: a full collection runs at the next
  /// instruction, since the allocations of a string buffer are refused with no collection of Lua's own first.
  bool collectSoon = false;
  std::size_t collectAt = 0;
  /// Full collections that the bound has had run, since the state was made.
  std::size_t boundCollections = 0;
  /// After a full collection for the bound: the next one is due once the values have grown a while again.
  void CollectedForTheBound();

 private:
  struct Task {
    void* body;
    void (*call)(void* body, lua_State* L);
  };

  static void* Allocate(void* machine, void* block, std::size_t oldSize, std::size_t newSize);
  std::size_t BoundFor(const void* block, std::size_t size) const;
  static int RunTask(lua_State* L);
  static int NoteTraceback(lua_State* L);
  void RunErased(Task task);
  void FreeStateIfIdle();
  static void GiveMemoryBack();

  std::size_t m_bytes = 0;
  std::size_t m_peakBytes = 0;
  lua_State* m_state;
  std::vector<int> m_released;
  std::string m_traceback;
  bool m_open = true;
};

/// Keeps a Lua value from being collected.
class Anchor {
 public:
  Anchor(lua_State* L, int index);
  ~Anchor() { m_machine->Release(m_slot); }
  Anchor(const Anchor&) = delete;
  Anchor& operator=(const Anchor&) = delete;

  Machine& machine() const { return *m_machine; }
  const void* identity() const { return m_identity; }
  bool BelongsTo(lua_State* L) const { return m_machine.get() == &Machine::Of(L); }
  /// Throws for another environment's stack.
  void Push(lua_State* L) const;

 private:
  const void* m_identity;
  std::shared_ptr<Machine> m_machine;
  int m_slot;
};

/// Every function that Lua calls is wrapped in this, which turns a C++ error into a Lua error.
template <lua_CFunction Function>
int Entry(lua_State* L) {
  try {
    return Function(L);
  } catch (const std::exception& error) {
    lua_settop(L, 0);
    luaL_where(L, 1);
    lua_pushstring(L, error.what());
  }
  lua_concat(L, 2);
  return lua_error(L);
}

/// What a light userdata among the running closure's upvalues points to.
template <class T>
T* Upvalue(lua_State* L, int number) {
  return static_cast<T*>(lua_touserdata(L, lua_upvalueindex(number)));
}

inline void PushPointer(lua_State* L, const void* pointer) {
  lua_pushlightuserdata(L, const_cast<void*>(pointer));
}

inline void PushText(lua_State* L, std::string_view text) {
  lua_pushlstring(L, text.data(), text.size());
}

/// Empty for anything but a string.
std::string_view TextAt(lua_State* L, int index);

/// Pushes what the registry keeps under an address, which `make` pushes the first time.
template <class Make>
void PushCached(lua_State* L, const void* key, Make make) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TNIL) return;
  lua_pop(L, 1);
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  make();
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

/// Pushes a new metatable that scripts cannot reach; `getmetatable` answers `name` instead.
void NewHiddenMetatable(lua_State* L, std::string_view name);

}  // namespace engine::lua
