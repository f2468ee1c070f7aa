#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/video/video_player.h"
#include "support/folders.h"

namespace engine {
namespace {

/// Steps the run at 60 frames a second of real time, and reports the longest frame.
void PlayFrames(benchmark::State& state, Runtime& runtime) {
  double longest = 0;
  for (auto _ : state) {
    const double start = Time::WallSeconds();
    runtime.Step();
    const double seconds = Time::WallSeconds() - start;
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    usleep(1'000'000 / 60);
  }
  state.counters["longest_frame_ms"] = longest * 1000;
}

/// The baseline of `FrameWith720pVideo`.
void FrameWithoutVideo(benchmark::State& state) {
  Runtime runtime;
  GameObject::Create();
  PlayFrames(state, runtime);
}
BENCHMARK(FrameWithoutVideo)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

/// The time that a frame spends on a 720p video playing in real time, without drawing it.
void FrameWith720pVideo(benchmark::State& state) {
  const test::TemporaryFolder folder;
  const std::string file = folder / "video.mp4";
  const std::string encode = "ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=1280x720:rate=30 -t 6 ";
  if (std::system((encode + file).c_str()) != 0) return state.SkipWithError("ffmpeg failed");

  Runtime runtime;
  const auto player = GameObject::Create()->AddComponent<VideoPlayer>();
  player->Open(VideoLocation::AbsolutePath, file);
  PlayFrames(state, runtime);
  if (!player->isPlaying()) state.SkipWithError("The video did not play");
}
BENCHMARK(FrameWith720pVideo)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
