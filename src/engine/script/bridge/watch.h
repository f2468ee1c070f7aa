#pragma once

#include <lua.hpp>

namespace engine::lua {

class Machine;

// The script watch costs a script nothing while it returns in time. Only a call from the host that has lasted
// a whole tick of the watchdog gets a count hook, which measures how long it holds the frame and stops it
// when asked to; the hook goes when the call ends.

/// Marks the call from the host that runs on `L`, for as long as it lives.
class WatchedCall {
 public:
  WatchedCall(Machine& machine, lua_State* L);
  ~WatchedCall();
  WatchedCall(const WatchedCall&) = delete;
  WatchedCall& operator=(const WatchedCall&) = delete;

 private:
  Machine& m_machine;
  lua_State* m_state;
  lua_State* m_previous;
};

/// Makes `coroutine.resume` and the functions of `coroutine.wrap` tell the watch which coroutine runs.
void WatchCoroutines(lua_State* L);

}  // namespace engine::lua
