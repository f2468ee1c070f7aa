/*
 * Times two ways of fetching the same file from a server inside this process, so both share the
 * cost of serving it. `Site` writes the file, serves it and, after each round, checks and deletes
 * the fetched copy. The plain transfer blocks until it is done, while the other advances beside a
 * stepped runtime, as in a running app. For that one the longest frame, the callbacks and the
 * growth of peak memory are reported too.
 */
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "content/download/web_request_download.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/net/http_listener.h"
#include "support/folders.h"

// A 200 MB file from loopback to disk: WebRequestDownload beside a plain libcurl transfer.

namespace {

using namespace engine;

constexpr int64_t kMegabyte = 1'000'000;
constexpr int64_t kFileSize = 200 * kMegabyte;
// In microseconds, so a millisecond between frames.
constexpr useconds_t kFramePause = 1000;

// The listener's handler captures `this`, so a site has to stay where it was built.
class Site {
 public:
  Site() {
    // Appends blocks of a megabyte, so memory holds one block and not the file. The size is a
    // multiple of the block, so the loop ends at exactly 200,000,000 bytes.
    io::AtomicFile file(m_folder / "served");
    const std::string block(kMegabyte, 'x');
    while (file.size() < kFileSize) file.Append(block);
    file.Commit();
  }

  std::string url() const { return fmt::format("http://127.0.0.1:{}/", m_listener.port()); }
  const std::string& folder() const { return m_folder.path(); }
  std::string target() const { return m_folder / "fetched"; }

  /// Checks and removes what a round has fetched, outside the measured time.
  void EndRound(benchmark::State& state) const {
    state.PauseTiming();
    // A missing file has no size and so counts as incomplete too. Removing the copy makes the next
    // round fetch everything again.
    if (io::FileSize(target()) != kFileSize) state.SkipWithError("The file is incomplete");
    io::RemoveFile(target());
    state.ResumeTiming();
  }

 private:
  // Declared before the listener and therefore destroyed after it: the folder outlasts the handler
  // that reads from it.
  test::TemporaryFolder m_folder;
  net::HttpListener m_listener{{},
                               [this](const auto&) { return net::HttpReply::File(m_folder / "served", ""); }};
};

double PeakMegabytes() {
  constexpr double kKilobytesPerMegabyte = 1024;
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives the peak in kilobytes. It is a high-water mark for the whole process and never
  // falls.
  return usage.ru_maxrss / kKilobytesPerMegabyte;
}

void Download200MB_PlainCurl(benchmark::State& state) {
  const Site site;
  for (auto _ : state) {
    FILE* file = std::fopen(site.target().c_str(), "wb");
    CURL* transfer = curl_easy_init();
    curl_easy_setopt(transfer, CURLOPT_URL, site.url().c_str());
    curl_easy_setopt(transfer, CURLOPT_PROXY, "");
    // With no write function set, libcurl writes to this `FILE*` itself.
    curl_easy_setopt(transfer, CURLOPT_WRITEDATA, file);
    curl_easy_perform(transfer);
    curl_easy_cleanup(transfer);
    // Closing flushes what is still buffered, so it belongs to the measured time.
    std::fclose(file);
    site.EndRound(state);
  }
}

void Download200MB_Resumable(benchmark::State& state) {
  const Site site;
  Runtime runtime;
  Log::SetEnabled(false);
  // Earlier benchmarks in this process have already raised the peak. Only growth beyond it shows,
  // and 0 means that the downloads stayed below it.
  const double peakBefore = PeakMegabytes();
  double longestFrame = 0;
  int64_t callbacks = 0;
  for (auto _ : state) {
    const auto download = New<playpen::WebRequestDownload>(site.url());
    // Folder and name together make up `target()`, the path that `EndRound` checks.
    download->Start(site.folder(), io::FileName(site.target()), 0, [&](auto&&...) { ++callbacks; });
    while (!download->isDone()) {
      const double began = Time::WallSeconds();
      runtime.Step();
      // Covers the step alone, without the pause below, and keeps the maximum over all rounds.
      longestFrame = std::max(longestFrame, Time::WallSeconds() - began);
      usleep(kFramePause);
    }
    site.EndRound(state);
  }
  // Divided by the number of rounds, unlike the two figures below.
  state.counters["callbacks"] = benchmark::Counter(callbacks, benchmark::Counter::kAvgIterations);
  state.counters["longest_frame_s"] = longestFrame;
  state.counters["peak_growth_MB"] = PeakMegabytes() - peakBefore;
}

BENCHMARK(Download200MB_PlainCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Download200MB_Resumable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
