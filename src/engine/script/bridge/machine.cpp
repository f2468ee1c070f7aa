#include "engine/script/bridge/machine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>

#include "engine/script/bridge/watch.h"

namespace engine::lua {
namespace {

/// How often host and script may call each other in turn. Lua's own limit counts each coroutine apart.
constexpr int kMaxDepth = 48;

/// Past the bound, for the error of the stop and its traceback, once an allocation has been refused.
constexpr std::size_t kHeadroomBytes = 1 << 20;

/// A full collection for the bound must free a part of it this size, or the script is stopped.
constexpr std::size_t kRoomParts = 16;

}  // namespace

Machine::Machine() : m_state(luaL_newstate()) {
  if (!m_state) throw Error("There is no memory for a Lua environment");
  *static_cast<Machine**>(lua_getextraspace(m_state)) = this;
  // Lua's own allocator uses realloc and free as this one does, so what it gave out so far is simply counted.
  m_bytes = static_cast<std::size_t>(lua_gc(m_state, LUA_GCCOUNT)) * 1024 +
            static_cast<std::size_t>(lua_gc(m_state, LUA_GCCOUNTB));
  m_peakBytes = m_bytes;
  collectAt = memoryBound - memoryBound / 4;
  lua_setallocf(m_state, &Machine::Allocate, this);
  account->bound = LuaEnv::kMadeMemoryBound;
  account->refuse = &RefuseMadeMemory;
}

void* Machine::Allocate(void* machine, void* block, std::size_t oldSize, std::size_t newSize) {
  Machine& self = *static_cast<Machine*>(machine);
  const std::size_t old = block ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    self.m_bytes -= old;
    return nullptr;
  }
  if (newSize > old && self.m_bytes - old + newSize > self.BoundFor(block, newSize)) {
    // Lua collects all it can and asks once more; refused again, it raises a memory error.
    if (self.refusal.pending && self.refusal.block == block && self.refusal.size == newSize) {
      self.refusal.confirmed = true;
    } else {
      NoteRefusal(self, block, newSize);
      ++self.boundCollections;
    }
    return nullptr;
  }
  void* const resized = std::realloc(block, newSize);
  if (!resized) return nullptr;
  if (self.refusal.pending && !self.refusal.confirmed && self.refusal.block == block &&
      self.refusal.size == newSize && !self.held.stopping)
    self.refusal = {};  // The collection made room.
  const bool nearing = self.m_bytes < self.collectAt && self.m_bytes - old + newSize >= self.collectAt;
  self.m_bytes = self.m_bytes - old + newSize;
  self.m_peakBytes = std::max(self.m_peakBytes, self.m_bytes);
  if (nearing) NoteNearingBound(self);
  return resized;
}

std::size_t Machine::BoundFor(const void* block, std::size_t size) const {
  // Once the script is to be stopped, its error and traceback still need memory.
  if (held.stopping || refusal.confirmed) return memoryBound + kHeadroomBytes;
  if (!refusal.pending) return memoryBound;
  // Lua asks again after a full collection, which must have made room for more than this one request: else
  // a hoard of small values would have a collection run at each of its allocations, and hold the frame.
  if (refusal.block == block && refusal.size == size) return memoryBound - memoryBound / kRoomParts;
  return memoryBound + kHeadroomBytes;
}

void Machine::CollectedForTheBound() {
  ++boundCollections;
  collectAt = std::max(memoryBound - memoryBound / 4, m_bytes + memoryBound / kRoomParts);
}

Machine::~Machine() {
  Close();
}

int Machine::RunTask(lua_State* L) {
  const auto* task = static_cast<const Task*>(lua_touserdata(L, 1));
  // A script can get hold of any running function through debug.getinfo, but never of a light userdata.
  if (!lua_islightuserdata(L, 1)) throw Error("Only the host may call this function");
  lua_settop(L, 0);
  task->call(task->body, L);
  return 0;
}

int Machine::NoteTraceback(lua_State* L) {
  luaL_tolstring(L, 1, nullptr);
  luaL_traceback(L, L, nullptr, 1);
  Of(L).m_traceback = TextAt(L, -1);
  lua_pop(L, 1);
  return 1;
}

void Machine::RunErased(Task task) {
  if (!m_open) throw Error("The Lua environment has been disposed");
  lua_State* L = m_state;
  if (depth == kMaxDepth || !lua_checkstack(L, 3)) throw Error("Calls into Lua are nested too deeply");

  const auto keptAlive = shared_from_this();
  const int top = lua_gettop(L);
  lua_pushcfunction(L, NoteTraceback);
  lua_pushcfunction(L, Entry<RunTask>);
  PushPointer(L, &task);
  bool failed = false;
  {
    const WatchedCall watched(*this, L);
    failed = lua_pcall(L, 1, 0, top + 1) != LUA_OK;
  }

  // A memory error that reached the host before the script ran on is its stop all the same.
  if (failed && refusal.pending) StopForMemory(*this);
  const bool stopped = failed && held.stopping;
  const std::string message(stopped ? held.stopMessage : failed ? TextAt(L, -1) : "");
  std::string trace = std::exchange(m_traceback, {});
  if (stopped) trace = held.stopTrace;
  lua_settop(L, top);
  FreeStateIfIdle();
  // What the unwound script held on its stack can go at once.
  if (stopped && depth == 0 && !memoryStop.empty() && m_open)
    Run([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT); });
  if (failed) throw Error(message, std::move(trace));
}

void Machine::Close() {
  m_open = false;
  FreeStateIfIdle();
}

void Machine::FreeStateIfIdle() {
  if (m_open || depth > 0 || !m_state) return;
  const auto keptAlive = weak_from_this().lock();  // A finaliser may drop the last other holder.
  lua_close(std::exchange(m_state, nullptr));
  loaders.clear();
  // The heap would keep the pages of a script that came near the bound, which a phone cannot spare.
  if (m_peakBytes >= memoryBound / 4) GiveMemoryBack();
}

void Machine::GiveMemoryBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Machine::Release(int slot) {
  if (m_open) m_released.push_back(slot);
}

void Machine::DropReleased(lua_State* L) {
  for (const int slot : m_released) luaL_unref(L, LUA_REGISTRYINDEX, slot);
  m_released.clear();
}

Anchor::Anchor(lua_State* L, int index)
    : m_identity(lua_topointer(L, index)), m_machine(Machine::Of(L).shared_from_this()) {
  m_machine->DropReleased(L);
  lua_pushvalue(L, index);
  m_slot = luaL_ref(L, LUA_REGISTRYINDEX);
}

void Anchor::Push(lua_State* L) const {
  if (!BelongsTo(L)) throw Error("The value belongs to another Lua environment");
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_slot);
}

std::string_view TextAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) return "";
  std::size_t size = 0;
  const char* text = lua_tolstring(L, index, &size);
  return {text, size};
}

void NewHiddenMetatable(lua_State* L, std::string_view name) {
  lua_newtable(L);
  for (const char* key : {"__metatable", "__name"}) {
    PushText(L, name);
    lua_setfield(L, -2, key);
  }
}

}  // namespace engine::lua
