#include <benchmark/benchmark.h>

#include "content/download/pack_comparison.h"
#include "content/packs/common.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "pack/packer.h"
#include "support/folders.h"

// What a download costs before it fetches anything: reading every installed bundle of a pack for its digest.

namespace playpen {
namespace {

namespace io = engine::io;

constexpr int64_t kMegabyte = 1'000'000;

/// Every bundle of an installed pack folder, with its own length.
std::vector<InstalledBundle> BundlesIn(const std::string& folder) {
  std::vector<InstalledBundle> bundles;
  for (const std::string& name : io::ListFilesBelow(folder)) {
    if (name == Common::MAIN_MANIFEST_FILE_NAME || name == Common::RESOURCES_MANIFEST_FILE_NAME) continue;
    const std::string path = io::JoinPath(folder, name);
    bundles.push_back({name, path, *io::FileSize(path)});
  }
  return bundles;
}

void Digest(benchmark::State& state, const std::vector<InstalledBundle>& bundles) {
  int64_t bytes = 0;
  for (const InstalledBundle& bundle : bundles) bytes += bundle.size;
  for (auto _ : state) benchmark::DoNotOptimize(DigestBundles(bundles));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["megabytes"] = static_cast<double>(bytes) / kMegabyte;
}

/// The largest pack of the sample, its main app.
void CheckSamplePack(benchmark::State& state) {
  const test::TemporaryFolder folder;
  Log::SetEnabled(false);
  pack::PackProject({.project = test::SourcePath("sample"), .out = folder.path()});
  Digest(state, BundlesIn(folder / "app/StreamingAssets/AssetBundle/mainapp"));
}
BENCHMARK(CheckSamplePack)->Unit(benchmark::kMillisecond);

/// A pack as large as a phone's game may be: 20 bundles of 10 MB.
void CheckLargePack(benchmark::State& state) {
  constexpr int kBundles = 20;
  const test::TemporaryFolder folder;
  const std::string block(10 * kMegabyte, 'x');
  std::vector<InstalledBundle> bundles;
  for (int i = 0; i < kBundles; ++i) {
    const std::string path = folder.Write(fmt::format("game/part{:02}_ab", i), block);
    bundles.push_back({fmt::format("game/part{:02}_ab", i), path, std::ssize(block)});
  }
  Digest(state, bundles);
}
BENCHMARK(CheckLargePack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace playpen
