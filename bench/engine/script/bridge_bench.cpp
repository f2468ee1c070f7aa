/*
 * Compares two ways for Lua to reach a C++ object: the engine's binding, built from what
 * `Describe` registers, and one written by hand on the plain Lua API. Both run the same sources,
 * which loop inside Lua, so the cost of entering the script is spread over 10,000 rounds and the
 * time per iteration is that of one method call or property read.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <lua.hpp>

#include "engine/core/runtime.h"
#include "engine/script/lua_env.h"

namespace engine {
namespace {

constexpr int kRounds = 10'000;
constexpr const char* kMethodCall = "local counter, n = ...; for i = 1, n do counter:Add(i) end";
constexpr const char* kPropertyRead = "local counter, n = ...; for i = 1, n do local x = counter.total end";

class Counter : public Object {
 public:
  double total() const { return m_total; }
  void Add(float amount) { m_total += amount; }

  static void Describe(ClassBuilder<Counter>& type) {
    type.Property("total", &Counter::total).Method("Add", &Counter::Add);
  }

 private:
  double m_total = 0;
};

void Bridge(benchmark::State& state, const char* source) {
  Runtime runtime;
  Register<Counter>();
  const auto env = New<LuaEnv>();
  const auto loop = env->Compile(source);
  const std::vector<Any> arguments = {New<Counter>(), kRounds};
  while (state.KeepRunningBatch(kRounds)) loop->Call(arguments);
}

Counter& CheckCounter(lua_State* L) {
  // The userdata holds only a pointer, hence the double dereference. A value of another type
  // raises a Lua error here.
  return **static_cast<Counter**>(luaL_checkudata(L, 1, "Counter"));
}

int AddByHand(lua_State* L) {
  // `counter:Add(i)` passes the counter itself as argument 1, so the amount is argument 2.
  CheckCounter(L).Add(static_cast<float>(luaL_checknumber(L, 2)));
  return 0;
}

// Runs for each `counter.total` and also for each `counter:Add`, which looks the method up before
// calling it.
int IndexByHand(lua_State* L) {
  const Counter& counter = CheckCounter(L);
  const char* name = luaL_checkstring(L, 2);
  if (std::strcmp(name, "total") == 0) {
    lua_pushnumber(L, counter.total());
  } else if (std::strcmp(name, "Add") == 0) {
    lua_pushcfunction(L, AddByHand);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

/// The baseline of `Bridge`: the binding that one would write for this class alone.
void HandWritten(benchmark::State& state, const char* source) {
  Runtime runtime;
  // Keeps the object alive while Lua holds a bare pointer to it.
  const auto counter = New<Counter>();
  lua_State* L = luaL_newstate();
  luaL_loadstring(L, source);
  *static_cast<Counter**>(lua_newuserdatauv(L, sizeof(Counter*), 0)) = counter.get();
  luaL_newmetatable(L, "Counter");
  lua_pushcfunction(L, IndexByHand);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);

  while (state.KeepRunningBatch(kRounds)) {
    // The call consumes the function and its arguments, so copies are pushed and the compiled
    // chunk and the userdata stay at 1 and 2 for the next batch.
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushinteger(L, kRounds);
    lua_call(L, 2, 0);
  }
  lua_close(L);
}

BENCHMARK_CAPTURE(Bridge, MethodCall, kMethodCall);
BENCHMARK_CAPTURE(HandWritten, MethodCall, kMethodCall);
BENCHMARK_CAPTURE(Bridge, PropertyRead, kPropertyRead);
BENCHMARK_CAPTURE(HandWritten, PropertyRead, kPropertyRead);

void CreateAndDispose(benchmark::State& state) {
  Runtime runtime;
  for (auto _ : state) New<LuaEnv>();
}
BENCHMARK(CreateAndDispose);

}  // namespace
}  // namespace engine
