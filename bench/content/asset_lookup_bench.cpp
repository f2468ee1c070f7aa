#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "content/loading/resources_manager.h"
#include "content/packs/bundle_managers.h"
#include "engine/io/files.h"
#include "pack/packer.h"

namespace playpen {
namespace {

namespace io = engine::io;

constexpr int kFolders = 10;
/// As many in either pack, so that the processor's caches treat both alike.
constexpr int kAssetsInUse = 100;

std::string AssetPath(int number) {
  return fmt::format("Assets/MainApp/Folder{}/Asset{:05}.txt", number % kFolders, number);
}

/// A packed app whose main app has so many assets, in a temporary folder.
class PackedApp {
 public:
  explicit PackedApp(int assets) {
    if (!mkdtemp(m_folder.data())) throw std::runtime_error("No temporary folder");
    for (int i = 0; i < assets; ++i) io::WriteFile(m_folder + "/project/" + AssetPath(i), "text");
    pack::PackProject({.project = m_folder + "/project", .out = m_folder});
  }
  ~PackedApp() { io::RemoveFolder(m_folder); }

  engine::RuntimeOptions options() const {
    return {.appFolder = m_folder + "/app", .dataFolder = m_folder + "/data"};
  }

 private:
  std::string m_folder = "/tmp/playpen-bench-XXXXXX";
};

/// From a project path to a loaded asset, through the facade, the manager, the manifest and the bundle.
void FindAsset(benchmark::State& state) {
  const int assets = static_cast<int>(state.range(0));
  const PackedApp app(assets);
  engine::Runtime runtime(app.options());
  Log::SetEcho(false);
  while (!AssetBundleManager::Instance()->WaitForLaunch()) runtime.Step();

  std::vector<std::string> paths;
  for (int i = 0; i < kAssetsInUse; ++i) {
    paths.push_back(AssetPath(i * (assets / kAssetsInUse) + i % (assets / kAssetsInUse)));
    if (!ResourcesManager::Load(paths.back())) return state.SkipWithError("An asset did not load");
  }
  std::size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ResourcesManager::Load(paths[next++ % paths.size()]));
}
BENCHMARK(FindAsset)->Arg(100)->Arg(10'000)->Iterations(500'000);

}  // namespace
}  // namespace playpen
