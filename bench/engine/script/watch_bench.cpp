#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "engine/core/runtime.h"
#include "engine/script/lua_env.h"

namespace engine {
namespace {

constexpr int kRounds = 100'000;

/// Arithmetic and table work, with no calls: the loop of a script that counts or fills a grid.
constexpr const char* kLoop = R"(local n = ...
local cells, total = {}, 0
for i = 1, n do
  cells[i % 64 + 1] = i * 3 % 7
  total = total + (cells[(i * 5) % 64 + 1] or 0)
end
return total)";

/// Calls of small Lua functions, as in a script made of helpers.
constexpr const char* kCalls = R"(local n = ...
local function step(x) return (x * 31 + 7) % 1000 end
local x = 0
for i = 1, n do x = step(x) end
return x)";

/// What a frame of a game's script makes and drops: small tables, as its positions and lists. Against `Bare`,
/// what the allocator costs that counts each allocation against the bound.
constexpr const char* kGarbage = R"(local n = ...
local last
for i = 1, n do
  local place = { x = i, y = -i }
  last = { place.x + 1, place.y + 1, 0 }
end
return last)";

/// In an environment of the engine, whose scripts are watched and whose memory is bounded.
void Watched(benchmark::State& state, const char* source) {
  Runtime runtime;
  const auto env = New<LuaEnv>();
  const auto loop = env->Compile(source);
  const std::vector<Any> arguments = {kRounds};
  while (state.KeepRunningBatch(kRounds)) loop->Call(arguments);
}

/// The baseline: the same Lua in a state that nothing watches.
void Bare(benchmark::State& state, const char* source) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_loadstring(L, source);
  while (state.KeepRunningBatch(kRounds)) {
    lua_pushvalue(L, 1);
    lua_pushinteger(L, kRounds);
    lua_call(L, 1, 1);
    lua_pop(L, 1);
  }
  lua_close(L);
}

BENCHMARK_CAPTURE(Watched, Loop, kLoop);
BENCHMARK_CAPTURE(Bare, Loop, kLoop);
BENCHMARK_CAPTURE(Watched, Calls, kCalls);
BENCHMARK_CAPTURE(Bare, Calls, kCalls);
BENCHMARK_CAPTURE(Watched, Garbage, kGarbage);
BENCHMARK_CAPTURE(Bare, Garbage, kGarbage);

/// What the host pays for each call into a script, such as an `Update`.
void CallFromTheHost(benchmark::State& state) {
  Runtime runtime;
  const auto env = New<LuaEnv>();
  const auto function = env->Compile("local x = ...; return x");
  const std::vector<Any> arguments = {1};
  for (auto _ : state) benchmark::DoNotOptimize(function->Call(arguments));
}
BENCHMARK(CallFromTheHost);

}  // namespace
}  // namespace engine
