#include <benchmark/benchmark.h>

#include "foundation/json/json_object.h"

namespace playpen {
namespace {

/// One object with that many members; the bytes each second should not fall as it grows.
void ReadObject(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) {
    text +=
        "\"app" + std::to_string(i) + R"(": {"name": "Lion \u72ee", "sizes": [1, 2.5, 0x10], "new": true},)";
  }
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(JSONObject(text).Length());
  state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ReadObject)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playpen
