#pragma once

#include <cstddef>
#include <string>

#include <lua.hpp>

#include "engine/scene/script_charge.h"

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
  ScriptAccount* m_previousAccount;
};

/// Makes `coroutine.resume` and the functions of `coroutine.wrap` tell the watch which coroutine runs.
void WatchCoroutines(lua_State* L);

/// Called by the allocator, which may run anywhere inside Lua: notes where the script that asked for the
/// memory runs, and has it stopped at its next instruction, unless Lua's collection makes room first.
void NoteRefusal(Machine& machine, const void* block, std::size_t size);
/// The script and line that runs now, inside whichever coroutine, or else empty. With `preferred`, the
/// innermost line of a script whose path begins with it, where the stack has one.
std::string RunningPlace(std::string_view preferred = {});

/// Called by the allocator: has the running script collect its garbage at its next instruction.
void NoteNearingBound(Machine& machine);
/// Makes a refusal that Lua has raised as a memory error the stop of the call.
void StopForMemory(Machine& machine);
/// The script module's answer to a charge past an account's bound: stops the script that runs, and throws.
void RefuseMadeMemory(ScriptAccount& account, std::size_t wanted);

}  // namespace engine::lua
