/*
 * Times a frame of a screen with 500 widgets, either at rest or with one of them moving.
 * `SpriteScreen` builds the scene and steps it once, the benchmark then steps it further, and
 * `Report` adds how many meshes were rebuilt and how many draw calls were made.
 */
#include "engine/render/graphics.h"
#include "engine/widgets/sprite_widget.h"
#include "engine/widgets/touch_camera.h"
#include "engine/widgets/widget_panel.h"
#include "engine/widgets/widget_root.h"
#include "support/allocations.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWidgets = 500;
constexpr int kColumns = 25;

/// 500 sprites of one atlas. Frames gather and batch what they draw, but leave out the software rasteriser.
class SpriteScreen {
 public:
  SpriteScreen() {
    Graphics::SetDrawOnDemand(true);
    const auto root = GameObject::Create("UI Root");
    root->AddComponent<Camera>()->SetOrthographic(true);
    root->GetComponent<Camera>()->SetNearClipPlane(-1);
    root->AddComponent<TouchCamera>();
    root->AddComponent<WidgetRoot>();
    root->AddComponent<WidgetPanel>();

    const auto sheet = GameObject::CreateTemplate("Sheet");
    const auto atlas = sheet->AddComponent<WidgetAtlas>();
    atlas->texture = New<Texture2D>(64, 32);
    atlas->sprites = {{"a", 0, 0, 32, 32}, {"b", 32, 0, 32, 32}};
    for (int i = 0; i < kWidgets; ++i) {
      const auto sprite = sprites.emplace_back(AddChildWidget<SpriteWidget>(root));
      sprite->SetAtlas(atlas);
      sprite->SetSpriteName(i % 2 ? "a" : "b");
      // A grid of 25 columns and 20 rows, 36 units apart: widget 26 is in column 1 of row 1, at
      // (-414, -324).
      sprite->transform()->SetLocalPosition({i % kColumns * 36 - 450, i / kColumns * 36 - 360, 0});
      sprite->MakePixelPerfect();
    }
    runtime.Step(kFrame);
  }

  void Report(benchmark::State& state) const {
    // Starts at -500 to leave out one build per widget: 520 builds in all are reported as 20.
    int rebuilds = -kWidgets;
    for (const auto& sprite : sprites) rebuilds += sprite->meshBuilds();
    state.counters["meshRebuilds"] = rebuilds;
    state.counters["drawCalls"] = Graphics::drawCalls();
  }

  // Declared before the sprites, so it exists before they are made and outlives their references.
  Runtime runtime;
  std::vector<Ref<SpriteWidget>> sprites;
};

/// With the argument 1, one widget moves in every frame.
void WidgetFrame(benchmark::State& state) {
  SpriteScreen screen;
  const auto moved = screen.sprites.front()->transform();
  {
    // The inner scope ends the count before `Report` adds its counters.
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
      // Negating swaps between two opposite places, so the widget moves in each frame without
      // drifting away.
      if (state.range(0)) moved->SetLocalPosition(-moved->localPosition());
      screen.runtime.Step(kFrame);
    }
  }
  screen.Report(state);
}
BENCHMARK(WidgetFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
