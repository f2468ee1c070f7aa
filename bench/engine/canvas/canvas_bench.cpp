/*
 * Measures what a frame of user interface costs when nothing changes, when one image moves or
 * changes colour, and when a popup covers the screen. `Grid` builds the canvas, draws it once and
 * then runs the frames, with a given change before each. Every graphic in it carries a
 * `RebuildCounter` that adds to one shared total, which shows how many meshes a change makes the
 * canvas build again. Each frame ends by waiting for GL, so the times include the drawing itself.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/gl/backend.h"
#include "engine/render/graphics.h"
#include "support/allocations.h"

namespace engine {
namespace {

constexpr int kImages = 500;
// 500 images in 28 columns take 18 rows, so at 42 a cell the grid covers 1176 by 756.
constexpr int kColumns = 28;
constexpr float kCell = 42;

/// Counts the rebuilds of the graphic on its object.
class RebuildCounter : public MeshEffect {
 public:
  int* rebuilds = nullptr;

 private:
  void ModifyMesh(Geometry&, const Rect&) override { ++*rebuilds; }
};

/// A grid of sliced images from one atlas, and some labels over it.
class Grid {
 public:
  explicit Grid(int labels) {
    const auto atlas = New<Texture2D>(Picture(128, 32, {255, 200, 80, 255}));
    for (int i = 0; i < kImages; ++i) {
      const auto image = Add<Image>(i);
      // The atlas holds four tiles of 32 side by side: image 5 takes the one at x = 32. Each image
      // has a sprite of its own, yet all share one texture.
      image->SetSprite(New<Sprite>(atlas, Rect{i % 4 * 32.f, 0, 32, 32}, Vector2(), 100, Vector4(8)));
      image->SetType(ImageType::Sliced);
    }
    // Labels come after the images and reuse the cells from 0 on, so they lie over them. They
    // alternate between Chinese and Latin text.
    for (int i = 0; i < labels; ++i) Add<Text>(i)->SetText(i % 2 ? "Go" : "你");
    // Draws the first frame here, so building everything is not part of what `Measure` times.
    Step();
  }

  // The image in cell 0, as the images are added first; `OneImageChangesColor` depends on finding
  // an `Image` here.
  Ref<Transform> first() const { return m_canvas->transform()->GetChild(0); }

  /// Reports what a frame costs, drawn to the last pixel, when `change` comes before each.
  template <class Change>
  void Measure(benchmark::State& state, Change change) {
    // Forgets the rebuilds from the constructor's frame.
    m_rebuilds = 0;
    {
      // The inner block ends the count before the counters below are stored, since storing them
      // may allocate.
      const bench::AllocationCounter allocations(state);
      for (auto _ : state) {
        change();
        Step();
      }
    }
    // An average per frame: 1 means that a single graphic was rebuilt, 500 that all the images
    // were.
    state.counters["rebuilds"] = benchmark::Counter(m_rebuilds, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = Graphics::drawCalls();
  }

 private:
  template <class T>
  Ref<T> Add(int cell) {
    const auto object = GameObject::Create("Cell", m_canvas->transform());
    const auto graphic = object->AddComponent<T>();
    object->AddComponent<RebuildCounter>()->rebuilds = &m_rebuilds;
    graphic->rectTransform()->SetAnchor(RectAnchor::BottomLeft);
    // Places the centre of the cell: cell 30 is column 2, row 1, and so lies at (105, 63) from the
    // bottom left. The size below leaves a gap of 2 between neighbours.
    graphic->rectTransform()->SetAnchoredPosition(Vector2(cell % kColumns + 0.5f, cell / kColumns + 0.5f) *
                                                  kCell);
    graphic->rectTransform()->SetSizeDelta(Vector2(kCell - 2));
    return graphic;
  }

  void Step() {
    m_runtime.Step(1.0 / 60);
    gl::Finish();
  }

  // The canvas is created in its own initialiser, so the runtime must be declared, and thus built,
  // before it.
  Runtime m_runtime;
  Ref<Canvas> m_canvas = GameObject::Create()->AddComponent<Canvas>();
  int m_rebuilds = 0;
};

void UnchangedScreen(benchmark::State& state) {
  // The temporary grid lives until the whole statement ends, and so through the measurement.
  Grid(state.range(0)).Measure(state, [] {});
}
BENCHMARK(UnchangedScreen)->ArgName("labels")->Arg(0)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void OneImageMoves(benchmark::State& state) {
  Grid grid(0);
  // The steps add up, so the image is somewhere new in every frame.
  grid.Measure(state, [&] { grid.first()->Translate({0.1f, 0, 0}); });
}
BENCHMARK(OneImageMoves)->UseRealTime()->Unit(benchmark::kMillisecond);

void OneImageChangesColor(benchmark::State& state) {
  Grid grid(0);
  const auto image = grid.first()->GetComponent<Image>();
  // Switching between two colours makes each call a real change, whatever the colour was at first.
  grid.Measure(state, [&] { image->SetColor(image->color() == kWhite ? kBlack : kWhite); });
}
BENCHMARK(OneImageChangesColor)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What a popup over a game costs the rasteriser: a picture on the whole screen, a dimming layer and a panel.
void PopupOverABackdrop(benchmark::State& state) {
  Runtime runtime;
  const auto canvas = GameObject::Create()->AddComponent<Canvas>();
  const auto addLayer = [&](Vector2 size, Ref<Texture> texture, const Color& color) {
    const auto image = GameObject::Create("Layer", canvas->transform())->AddComponent<RawImage>();
    image->rectTransform()->SetSizeDelta(size);
    image->SetTexture(std::move(texture));
    image->SetColor(color);
  };
  // The order of the calls is the order of the layers: backdrop, dimming, panel. The second has no
  // texture, only its colour, and the panel's alpha of 250 means that it is blended too.
  addLayer({1363, 768}, New<Texture2D>(Picture(1363, 768, {90, 190, 240, 255})), kWhite);
  addLayer({1363, 768}, nullptr, kBlack.WithAlpha(0.6f));
  addLayer({800, 600}, New<Texture2D>(Picture(256, 256, {255, 240, 210, 250})), kWhite);
  for (auto _ : state) {
    runtime.Step(1.0 / 60);
    gl::Finish();
  }
}
// Process time counts all threads, and so includes any that a software rasteriser draws with.
BENCHMARK(PopupOverABackdrop)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
