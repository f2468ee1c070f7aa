// Sound, physics and fonts wait for their first use. Each case runs in a fresh process of this program, so
// that nothing that an earlier case or benchmark loaded is still warm: a frame that uses none of them is the
// baseline, and each of the others adds one of them to the same frame.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/gl/backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

constexpr int kSampleRate = 22'050;

double MegabytesInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

/// A second of a quiet tone as a 16-bit mono WAV file.
std::string ToneFile() {
  const auto number = [](std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
  };
  const std::uint32_t dataSize = kSampleRate * 2;
  std::string bytes = "RIFF";
  number(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  for (const auto& [value, size] :
       {std::pair{16, 4}, {1, 2}, {1, 2}, {kSampleRate, 4}, {kSampleRate * 2, 4}, {2, 2}, {16, 2}}) {
    number(bytes, value, size);
  }
  bytes += "data";
  number(bytes, dataSize, 4);
  for (int i = 0; i < kSampleRate; ++i) number(bytes, static_cast<std::int16_t>(i % 100 * 40), 2);
  return bytes;
}

void PlaySound() {
  const auto source = GameObject::Create("Sound")->AddComponent<AudioSource>();
  source->SetClip(New<AudioClip>(ToneFile()));
  source->Play();
}

void DropBodies() {
  for (int i = 0; i < 2; ++i) {
    const auto body = GameObject::Create("Body");
    body->transform()->SetPosition({0, i * 2.f, 0});
    body->AddComponent<BoxCollider2D>();
    if (i) body->AddComponent<Rigidbody2D>();
  }
  GameObject::Create("Block")->AddComponent<BoxCollider>();
  benchmark::DoNotOptimize(Physics2D::Raycast({0, 5}, {0, -1}));
  benchmark::DoNotOptimize(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}));
}

void LayOutText() {
  Geometry geometry;
  const TextLayout layout("Tap to play, <b>then</b> 点击开始", {.size = 32}, {0, 0, 400, 100});
  benchmark::DoNotOptimize(layout.AddQuads(geometry, kWhite));
}

struct Cost {
  double milliseconds = 0;
  double megabytes = 0;
};

/// The second frame of a run with a camera and a sprite, with `use` before it. The first has made the GL
/// context and the sprite's shader.
Cost MeasureFrame(void (*use)()) {
  RuntimeOptions options;
  options.headless = false;  // So that sound opens a device.
  Runtime runtime(options);
  GameObject::Create("Camera")->AddComponent<Camera>()->SetOrthographic(true);
  GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->SetSprite(
      New<Sprite>(New<Texture2D>(Picture(64, 64, {255, 128, 0, 255})), std::nullopt, Vector2(0.5f), 100));
  runtime.Step(1.0 / 60);
  gl::Finish();

  const double megabytes = MegabytesInUse();
  const double start = Time::WallSeconds();
  if (use) use();
  runtime.Step(1.0 / 60);
  gl::Finish();
  return {(Time::WallSeconds() - start) * 1000, MegabytesInUse() - megabytes};
}

constexpr std::pair<const char*, void (*)()> kUses[] = {
    {"Nothing", nullptr}, {"Sound", PlaySound}, {"Physics", DropBodies}, {"Fonts", LayOutText}};

// What a measuring process is told: its case, and the file descriptor to write its `Cost` to.
constexpr const char* kCaseVariable = "FIRST_USE_CASE";
constexpr const char* kChannelVariable = "FIRST_USE_CHANNEL";
constexpr const char* kMeasuringBenchmark = "MeasureOneFirstUse";

Cost MeasureInAProcessOfItsOwn(const char* name) {
  int channel[2];
  if (pipe(channel) != 0) return {-1, -1};
  std::vector<std::string> environment = {std::string(kCaseVariable) + "=" + name,
                                          std::string(kChannelVariable) + "=" + std::to_string(channel[1])};
  for (char** each = environ; *each; ++each) environment.emplace_back(*each);
  std::vector<char*> environmentPointers;
  for (std::string& each : environment) environmentPointers.push_back(each.data());
  environmentPointers.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = std::string("--benchmark_filter=^") + kMeasuringBenchmark + "/";
  char* arguments[] = {program.data(), filter.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environmentPointers.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  Cost cost;
  const bool complete = spawned && read(channel[0], &cost, sizeof cost) == sizeof cost;
  close(channel[0]);
  int status = 0;
  if (spawned) waitpid(child, &status, 0);
  return complete && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? cost : Cost{-1, -1};
}

void FirstFrameThatUses(benchmark::State& state, const char* name) {
  Cost total;
  for (auto _ : state) {
    const Cost cost = MeasureInAProcessOfItsOwn(name);
    if (cost.milliseconds < 0) return state.SkipWithError("The measuring process failed");
    state.SetIterationTime(cost.milliseconds / 1000);
    total.megabytes += cost.megabytes;
  }
  state.counters["added_MB"] = benchmark::Counter(total.megabytes, benchmark::Counter::kAvgIterations);
}

/// In a measuring process: measures its case once and writes the cost to its channel.
void MeasureOneFirstUse(benchmark::State& state, void (*use)(), int channel) {
  for (auto _ : state) {
    const Cost cost = MeasureFrame(use);
    if (write(channel, &cost, sizeof cost) != sizeof cost) state.SkipWithError("The channel is closed");
  }
}

constexpr int kRuns = 5;

[[maybe_unused]] const bool kRegistered = [] {
  if (const char* measured = std::getenv(kCaseVariable)) {
    const auto* found =
        std::ranges::find_if(kUses, [&](const auto& use) { return use.first == std::string_view(measured); });
    const char* channel = std::getenv(kChannelVariable);
    if (found != std::end(kUses) && channel) {
      benchmark::RegisterBenchmark(kMeasuringBenchmark, MeasureOneFirstUse, found->second, std::atoi(channel))
          ->Iterations(1);
    }
    return true;
  }
  for (const auto& [name, use] : kUses) {
    benchmark::RegisterBenchmark((std::string("FirstFrameThatUses/") + name).c_str(), FirstFrameThatUses,
                                 name)
        ->UseManualTime()
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace engine
