#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "e2e/sample_app.h"

namespace playpen {
namespace {

using test::Journey;

/// Frames in the scene before the measurement begins, and measured.
constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr char kMark[] = "Nobody receives the message ";

struct Scene {
  test::Point card;     ///< On the menu; none for the menu itself.
  const char* arrival;  ///< The log's line on arrival.
  bool isTouched;       ///< Random touches keep a game busy; the menu is left to itself.
};

/// Keeps the scene busy for `frames`, or leaves it be.
void Stay(Journey& journey, const Scene& scene, int frames, std::minstd_rand& dice) {
  if (scene.isTouched) {
    journey.Scribble(frames, dice, test::kWaysOut);
  } else {
    journey.Idle(frames);
  }
}

/// Milliseconds a frame, at 1363 x 768 on the software renderer, between two lines that the journey has the
/// log write in the scene. Without `isDrawn`, the GL driver draws nothing, which leaves the container's own
/// work.
void SampleScene(benchmark::State& state, Scene scene, bool isDrawn) {
  test::SampleApp app;
  test::Environment environment;
  if (!isDrawn) environment["GALLIUM_NOOP"] = "1";
  // The first run downloads the game that is not built in.
  app.Run(Journey().ClaimTheBonus().Idle(30).Tap(test::kTumbleCard).Wait("Installed Tumble").Quit());
  for (auto _ : state) {
    Journey journey;
    journey.Wait("At the menu");
    if (scene.card.x) journey.Idle(30).Tap(scene.card).Wait(scene.arrival);
    std::minstd_rand dice(1);
    Stay(journey, scene, kSettleFrames, dice);
    Stay(journey.Mark("Begin"), scene, kMeasuredFrames, dice);
    const auto program = app.Start(journey.Mark("End").Quit(), environment);
    program->AwaitLine(std::string(kMark) + "Begin");
    const auto begin = std::chrono::steady_clock::now();
    program->AwaitLine(std::string(kMark) + "End");
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(seconds.count() / kMeasuredFrames);
    program->Wait();
  }
}

constexpr Scene kMenu{{}, "At the menu", false};
constexpr Scene kWash{test::kWashCard, "Playing Wash", true};
constexpr Scene kDressUp{test::kDressUpCard, "Playing DressUp", true};
constexpr Scene kTumble{test::kTumbleCard, "Playing Tumble", true};

// A frame is a frame of a scene; the figure to compare with is 16.7 ms drawn, 2 ms not drawn.
#define PLAYPEN_SCENE(name, scene)                             \
  BENCHMARK_CAPTURE(SampleScene, name##Drawn, scene, true)     \
      ->UseManualTime()                                        \
      ->Iterations(3)                                          \
      ->Unit(benchmark::kMillisecond);                         \
  BENCHMARK_CAPTURE(SampleScene, name##NotDrawn, scene, false) \
      ->UseManualTime()                                        \
      ->Iterations(3)                                          \
      ->Unit(benchmark::kMillisecond)
PLAYPEN_SCENE(Menu, kMenu);
PLAYPEN_SCENE(Wash, kWash);
PLAYPEN_SCENE(DressUp, kDressUp);
PLAYPEN_SCENE(Tumble, kTumble);

}  // namespace
}  // namespace playpen
