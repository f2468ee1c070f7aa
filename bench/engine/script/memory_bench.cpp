#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "engine/core/runtime.h"
#include "engine/scene/classes.h"
#include "engine/scene/script_charge.h"
#include "engine/script/lua_env.h"

namespace engine {
namespace {

constexpr int kRounds = 10'000;

/// What a frame of a game's script makes and drops: small tables, as its positions and lists.
constexpr const char* kGarbage = R"(local n = ...
local last
for i = 1, n do
  local place = { x = i, y = -i }
  last = { place.x + 1, place.y + 1, 0 }
end
return last)";

/// In an environment of the engine, whose allocator counts every allocation against the bound.
void Garbage(benchmark::State& state) {
  Runtime runtime;
  const auto env = New<LuaEnv>();
  const auto loop = env->Compile(kGarbage);
  const std::vector<Any> arguments = {kRounds};
  while (state.KeepRunningBatch(kRounds)) loop->Call(arguments);
}
BENCHMARK(Garbage);

/// The baseline: the same script in a state with Lua's own allocator, which counts nothing.
void BareGarbage(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_loadstring(L, kGarbage);
  while (state.KeepRunningBatch(kRounds)) {
    lua_pushvalue(L, 1);
    lua_pushinteger(L, kRounds);
    lua_call(L, 1, 1);
    lua_pop(L, 1);
  }
  lua_close(L);
}
BENCHMARK(BareGarbage);

/// What a script makes outside Lua and lets go of, as a game makes its pieces. A texture, a render target or
/// a mesh is charged by the same few instructions as a game object.
constexpr const char* kMade = R"(local n = ...
for i = 1, n do Object.Destroy(GameObject("piece")) end)";

/// Charged to the script's environment, as what scripts make is.
void MadeCharged(benchmark::State& state) {
  Runtime runtime;
  RegisterSceneClasses();
  const auto env = New<LuaEnv>();
  const auto loop = env->Compile(kMade);
  const std::vector<Any> arguments = {kRounds / 10};
  while (state.KeepRunningBatch(kRounds / 10)) {
    loop->Call(arguments);
    Runtime::Current().Step(0.02);  // The sweep frees them.
  }
}
BENCHMARK(MadeCharged);

/// The baseline: the same script with nothing charged, as a load's contents are not.
void MadeUncharged(benchmark::State& state) {
  Runtime runtime;
  RegisterSceneClasses();
  const auto env = New<LuaEnv>();
  const auto loop = env->Compile(kMade);
  const std::vector<Any> arguments = {kRounds / 10};
  const ScriptCharge::Uncharged uncharged;
  while (state.KeepRunningBatch(kRounds / 10)) {
    loop->Call(arguments);
    Runtime::Current().Step(0.02);
  }
}
BENCHMARK(MadeUncharged);

}  // namespace
}  // namespace engine
