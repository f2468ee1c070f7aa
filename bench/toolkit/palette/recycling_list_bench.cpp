/*
 * Times a frame of scrolling through a list that shows many items with few cells. The list calls
 * `OnCreateSubItem` for a new cell and hands items to cells through `OnDataChanged`, which counts
 * them. Running it with 100 and with 100,000 items shows whether the cost grows with the length.
 */
#include "toolkit/palette/recycling_list.h"

#include <benchmark/benchmark.h>

namespace playpen {
namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesEachWay = 40;
constexpr float kUnitsEachFrame = 30;

/// Items given to cells, which shows that the scrolling recycles them.
int s_binds = 0;

class Cell : public Widget {
 public:
  static void Describe(ClassBuilder<Cell>& type) {
    type.Method("OnDataChanged", [](Cell& self, int item) {
      ++s_binds;
      self.SetDepth(item % 2);
    });
  }
};

/// Scrolls to and fro about the middle of a list of that many items.
void ScrollRecyclingList(benchmark::State& state) {
  Runtime runtime;
  const auto view = GameObject::Create("View")->AddComponent<WidgetScrollView>();
  view->movement = ScrollMovement::Vertical;
  view->panel()->SetClipping(true);
  view->panel()->SetClipRegion({0, 0, 512, 600});
  const auto list = GameObject::Create("List", view->transform())->AddComponent<ScrollViewSwapper>();
  list->transform()->SetLocalPosition({-192, 0, 0});
  list->SetMaxColumn(4);
  list->OnCreateSubItem = [] { return GameObject::Create("Cell")->AddComponent<Cell>()->gameObject(); };
  for (int item = 0; item < state.range(0); ++item) list->Add(item);
  runtime.Step(kFrame);
  view->SetScrollAmount({0, 0.5f});

  int frame = 0;
  // Drops the binds made while the list was filled and moved to its middle.
  s_binds = 0;
  for (auto _ : state) {
    // Changes direction every 40 frames: frames 0 to 39 move by 30 and frames 40 to 79 by -30, so
    // the view goes 1200 units and comes back.
    view->MoveRelative({0, frame++ / kFramesEachWay % 2 ? -kUnitsEachFrame : kUnitsEachFrame, 0});
    runtime.Step(kFrame);
  }
  state.counters["cells"] = static_cast<double>(list->GetComponentsInChildren<Cell>().size());
  state.counters["binds"] = benchmark::Counter(s_binds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ScrollRecyclingList)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace playpen
