#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/scene/classes.h"
#include "engine/scene/script_charge.h"
#include "engine/script/lua_env.h"

namespace engine {
namespace {

constexpr int kRounds = 10'000;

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
