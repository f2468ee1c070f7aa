/*
 * Times whole frames of a scene with thousands of components, and the copying and destroying of an
 * object tree. `Frame` steps a scene of components without an `Update`, then of ones with it.
 * `PlainVirtualCalls` makes the same updates in a bare loop, so the gap between them is what a
 * frame adds.
 */
#include "engine/scene/component.h"
#include "support/allocations.h"

namespace engine {
namespace {

constexpr int kObjects = 10'000;
constexpr double kFrame = 1.0 / 60;

class Idle : public Component {
 public:
  Ref<Transform> target;
  static void Describe(ClassBuilder<Idle>& type) { type.Field("target", &Idle::target); }
};

class Busy : public Component {
 public:
  void Update() override { ++m_updates; }

 private:
  int m_updates = 0;
};

template <class T>
void Frame(benchmark::State& state) {
  Runtime runtime;
  GameObject::Create();
  for (int i = 0; i < state.range(); ++i) GameObject::Create()->AddComponent<T>();
  // Runs before the counter exists, so that what the first frames allocate stays out of the count.
  for (int warmUp = 0; warmUp < 5; ++warmUp) runtime.Step(kFrame);

  const bench::AllocationCounter allocations(state);
  for (auto _ : state) runtime.Step(kFrame);
}
BENCHMARK(Frame<Idle>)->Arg(0)->Arg(kObjects);
BENCHMARK(Frame<Busy>)->Arg(kObjects);

/// The baseline of `Frame<Busy>`.
void PlainVirtualCalls(benchmark::State& state) {
  Runtime runtime;
  std::vector<Busy*> components;
  for (int i = 0; i < kObjects; ++i) components.push_back(GameObject::Create()->AddComponent<Busy>().get());
  void (Busy::*update)() = &Busy::Update;
  // Hides the pointer's value from the optimiser, which could otherwise resolve the call and
  // inline the update.
  benchmark::DoNotOptimize(update);
  for (auto _ : state) {
    for (Busy* component : components) (component->*update)();
  }
}
BENCHMARK(PlainVirtualCalls);

void CloneAndDestroy(benchmark::State& state) {
  Runtime runtime;
  const auto original = GameObject::CreateTemplate("root");
  for (int i = 0; i < state.range(); ++i) {
    // Every child refers to the root, so each tree carries references into itself.
    GameObject::Create("child", original->transform())->AddComponent<Idle>()->target = original->transform();
  }
  for (auto _ : state) {
    Destroy(Instantiate(original));
    runtime.Step(kFrame);
  }
  state.SetComplexityN(state.range());
}
BENCHMARK(CloneAndDestroy)->RangeMultiplier(10)->Range(10, kObjects)->Complexity(benchmark::oN);

}  // namespace
}  // namespace engine
