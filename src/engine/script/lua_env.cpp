/*
 * Hands the work on one Lua state to its machine: whatever touches the state goes through `Run`,
 * and tables and functions leave it as objects that hold an anchor to the value. The limits and
 * counters are plain fields of the machine or its account, read and set without entering Lua.
 */
#include "engine/script/lua_env.h"

#include "engine/core/runtime.h"
#include "engine/script/bridge/class_tables.h"
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/libraries.h"
#include "engine/script/bridge/watch.h"

namespace engine {

LuaEnv::LuaEnv() : m_machine(std::make_shared<lua::Machine>()) {
  m_machine->Run([](lua_State* L) {
    lua::OpenLibraries(L);
    lua::OpenClassGlobals(L);
  });
}

LuaEnv::~LuaEnv() {
  Dispose();
}

void LuaEnv::AddLoader(Loader loader) {
  m_machine->loaders.push_back(std::move(loader));
}

Ref<LuaFunction> LuaEnv::Compile(std::string_view source, std::string_view chunkName,
                                 const Ref<LuaTable>& scope) {
  Ref<LuaFunction> function;
  m_machine->Run([&](lua_State* L) {
    lua::LoadSource(L, source, chunkName);
    if (scope) {
      scope->anchor().Push(L);
      // Pops the scope's table, which leaves the function alone at index 1 for the anchor below.
      // Without a scope the chunk keeps the _ENV it was loaded with.
      lua_setupvalue(L, 1, 1);  // A chunk's only upvalue is _ENV.
    }
    function = New<LuaFunction>(std::make_unique<lua::Anchor>(L, 1));
  });
  return function;
}

Ref<LuaTable> LuaEnv::Global() {
  Ref<LuaTable> table;
  m_machine->Run([&](lua_State* L) {
    lua_pushglobaltable(L);
    table = New<LuaTable>(std::make_unique<lua::Anchor>(L, -1));
  });
  return table;
}

Ref<LuaTable> LuaEnv::NewTable() {
  Ref<LuaTable> table;
  m_machine->Run([&](lua_State* L) {
    lua_newtable(L);
    table = New<LuaTable>(std::make_unique<lua::Anchor>(L, -1));
  });
  return table;
}

void LuaEnv::Tick() {
  m_machine->Run([this](lua_State* L) { m_machine->DropReleased(L); });
}

void LuaEnv::FullGc() {
  m_machine->Run([this](lua_State* L) {
    // Before the collection, so that values the host has let go of can be freed by this one.
    m_machine->DropReleased(L);
    lua_gc(L, LUA_GCCOLLECT);
  });
}

void LuaEnv::Dispose() {
  // Reached again by the destructor after an explicit `Dispose`.
  m_machine->Close();
}

std::size_t LuaEnv::memoryInUse() const {
  return m_machine->bytes();
}

std::size_t LuaEnv::peakMemoryInUse() const {
  return m_machine->peakBytes();
}

std::size_t LuaEnv::memoryBound() const {
  return m_machine->memoryBound;
}

void LuaEnv::SetMemoryBound(std::size_t bytes) {
  m_machine->memoryBound = bytes;
  // Three quarters of the bound: 64 MB gives 48 MB. Setting a lower bound neither collects nor
  // stops anything by itself.
  m_machine->collectAt = bytes - bytes / 4;
}

std::size_t LuaEnv::boundCollections() const {
  return m_machine->boundCollections;
}

std::size_t LuaEnv::madeMemoryInUse() const {
  return m_machine->account->bytes;
}

std::size_t LuaEnv::madeMemoryBound() const {
  return m_machine->account->bound;
}

void LuaEnv::SetMadeMemoryBound(std::size_t bytes) {
  m_machine->account->bound = bytes;
}

std::optional<std::string> LuaEnv::TakeMemoryStop() {
  // Taking the text empties it, so a second call answers nothing until another stop for a bound.
  std::string stop = std::exchange(m_machine->memoryStop, {});
  if (stop.empty()) return std::nullopt;
  return stop;
}

std::string LuaEnv::CallerPlace(std::string_view preferred) {
  return lua::RunningPlace(preferred);
}

const std::string& LuaEnv::PrintOrigin() {
  return Slot<lua::Printing>().origin;
}

bool LuaEnv::isDisposed() const {
  return !m_machine->isOpen();
}

}  // namespace engine
