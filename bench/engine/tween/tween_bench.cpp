/*
 * Times a frame in which thousands of objects move, once driven by tweens and once by a plain loop
 * that sets each position. Both take the same number of bodies and step the runtime once per
 * iteration, so their times compare directly.
 */
#include "engine/tween/tweens.h"
#include "support/allocations.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<Ref<Transform>> MakeBodies(int count) {
  std::vector<Ref<Transform>> bodies;
  for (int i = 0; i < count; ++i) bodies.push_back(GameObject::Create()->transform());
  return bodies;
}

/// One frame of that many endless tweens; every tenth is a sequence with a callback.
void RunningTweens(benchmark::State& state) {
  Runtime runtime;
  int started = 0;
  for (const auto& body : MakeBodies(static_cast<int>(state.range(0)))) {
    Ref<Tween> motion = tween::LocalMove(body, {100, 0, 0}, 1);
    if (++started % 10 == 0) motion = tween::Sequence()->Append(motion)->AppendCallback([] {});
    // Without an end, the number of running tweens stays the same however many iterations are
    // timed.
    motion->SetLoops(kEndlessLoops, LoopType::Yoyo);
  }
  // Takes the first frame after the tweens are made out of the allocation count.
  runtime.Step(kFrame);
  const bench::AllocationCounter allocations(state);
  for (auto _ : state) runtime.Step(kFrame);
}
BENCHMARK(RunningTweens)->Arg(10'000)->Unit(benchmark::kMicrosecond);

/// The same motion written out by hand.
void HandWrittenMotion(benchmark::State& state) {
  Runtime runtime;
  const auto bodies = MakeBodies(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    runtime.Step(kFrame);
    for (const auto& body : bodies) {
      body->SetLocalPosition({100 * tween::Evaluate(kDefaultEase, Repeat(Time::time(), 1)), 0, 0});
    }
  }
}
BENCHMARK(HandWrittenMotion)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
