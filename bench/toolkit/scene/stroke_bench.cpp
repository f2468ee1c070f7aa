#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "content/classes.h"
#include "engine/asset/resources.h"
#include "engine/device/screen.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runner/classes.h"
#include "foundation/classes.h"
#include "luahost/classes.h"
#include "shell/classes.h"
#include "support/folders.h"
#include "toolkit/scene/classes.h"
#include "toolkit/scene/paint/canvas_util.h"

// Every pixel that comes back from the graphics card passes here, so that a benchmark can count them.
namespace {
long s_pixelsRead = 0;
}

extern "C" void glReadPixels(int x, int y, int width, int height, unsigned format, unsigned type,
                             void* pixels) {
  using Read = void (*)(int, int, int, int, unsigned, unsigned, void*);
  static const auto read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "glReadPixels"));
  s_pixelsRead += static_cast<long>(width) * height;
  read(x, y, width, height, format, type, pixels);
}

namespace playpen {
namespace {

using namespace engine;

constexpr int kStampsPerStroke = 64;
constexpr float kSurfaceSide = 512;

/// A canvas that takes the built-in shaders, as a game's own files would give the same.
class BuiltInCanvas : public CanvasUtil {
 public:
  Ref<Material> GetMaterial(const std::string& shader) const override {
    const auto found = Shader::Find(shader);
    return found ? New<Material>(found) : nullptr;
  }
  static void Describe(ClassBuilder<BuiltInCanvas>& /*type*/) {}
};

/// A square surface of 512 units in front of a camera, with a soft round brush.
struct Easel {
  Easel() {
    RegisterEngineClasses();
    RegisterFoundationClasses();
    RegisterShellClasses();
    RegisterContentClasses();
    RegisterLuaHostClasses();
    RegisterSceneToolkitClasses();
    Resources::AddFolder(test::SourcePath("assets"));
    const auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Screen::height() / 2.f);
    camera->transform()->SetPosition({0, 0, -10});

    const auto surface = GameObject::Create("Surface");
    surface->SetActive(false);
    surface->transform()->SetLocalScale({kSurfaceSide, kSurfaceSide, 1});
    surface->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::quad());
    surface->AddComponent<MeshRenderer>()->SetSharedMaterial(
        New<Material>(Shader::Find("Custom/CanvasDrawColorEffect")));
    surface->AddComponent<MeshCollider>();
    canvas = surface->AddComponent<BuiltInCanvas>();
    canvas->TextureWith = canvas->TextureHeigth = 1024;
    canvas->PaintBrush = New<Texture2D>(Picture(32, 32, {255, 255, 255, 200}));
    surface->SetActive(true);
    canvas->SetDefaultCanvasMaterial();
    runtime.Step();
  }

  /// A stroke from left to right through the middle, in a colour of its own.
  bool Stroke(int stroke) {
    bool stamped = true;
    for (int i = 0; i < kStampsPerStroke; ++i) {
      const float x = (static_cast<float>(i) / kStampsPerStroke - 0.5f) * kSurfaceSide * 0.9f;
      stamped &= canvas->DrawPoint(Ray{{x, 0, -10}, {0, 0, 1}}, {1, stroke % 7 / 7.f, 0, 1}, {1, 1});
    }
    return stamped;
  }

  test::TemporaryFolder folder;
  Runtime runtime{{.appFolder = folder / "app", .dataFolder = folder / "data", .frameSeconds = 1.0 / 60}};
  Ref<BuiltInCanvas> canvas;
};

/// A stroke and the progress after it. As a child paints, the coverage grid answers and no pixel comes back
/// from the board; the baseline reads the board back instead, as a count of painted pixels would.
void PaintStroke(benchmark::State& state, bool readBoardBack) {
  Easel easel;
  const Ref<RenderTexture> board = easel.canvas->mRenderTexture;
  const long before = s_pixelsRead;
  int strokes = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(easel.Stroke(strokes++));
    if (readBoardBack) {
      benchmark::DoNotOptimize(Graphics::Read(board, Graphics::AreaOf(board)).pixels.data());
    } else {
      benchmark::DoNotOptimize(easel.canvas->GetDrawPercentage());
    }
  }
  state.counters["pixels_read"] =
      benchmark::Counter(static_cast<double>(s_pixelsRead - before), benchmark::Counter::kAvgIterations);
  state.counters["cells_painted"] = easel.canvas->FillCount();
}
BENCHMARK_CAPTURE(PaintStroke, Coverage, false)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintStroke, ReadingTheBoardBack, true)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playpen
