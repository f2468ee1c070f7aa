/*
 * Keeps the run's clock and answers questions about it. `BeginFrame` moves scaled and unscaled
 * time once per frame, `NextFixedStep` then lets the fixed steps catch up with scaled time, and
 * the `Time` functions read the result from the clock's slot.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
// Together these bound a measured frame: 1/3 s at scale 100 moves scaled time by about 33 s, which
// limits the fixed steps to catch up on.
constexpr double kLongestFrame = 1.0 / 3;
constexpr float kLargestTimeScale = 100;
}  // namespace

double Clock::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Clock::MeasureFrame() {
  const double now = WallSeconds();
  // `wallLastFrame` moves to the real time even when the result is cut, so the rest of a long
  // stall is dropped, not made up later.
  return std::min(now - std::exchange(wallLastFrame, now), kLongestFrame);
}

void Clock::BeginFrame(double seconds) {
  ++frameCount;
  unscaledDelta = seconds;
  unscaledTime += seconds;
  delta = seconds * scale;
  time += delta;
}

bool Clock::NextFixedStep() {
  // Multiplying the step count avoids the drift of a running sum, and the tolerance keeps rounding
  // from delaying a step by a frame.
  inFixedStep = static_cast<double>(fixedSteps + 1) * kFixedStep <= time + kTolerance;
  fixedSteps += inFixedStep;
  return inFixedStep;
}

float Time::time() {
  return static_cast<float>(precise());
}

double Time::precise() {
  return Slot<Clock>().time;
}

float Time::deltaTime() {
  const Clock& clock = Slot<Clock>();
  return static_cast<float>(clock.inFixedStep ? Clock::kFixedStep : clock.delta);
}

float Time::unscaledTime() {
  return static_cast<float>(preciseUnscaled());
}

double Time::preciseUnscaled() {
  return Slot<Clock>().unscaledTime;
}

float Time::unscaledDeltaTime() {
  return static_cast<float>(Slot<Clock>().unscaledDelta);
}

float Time::fixedTime() {
  return static_cast<float>(static_cast<double>(Slot<Clock>().fixedSteps) * Clock::kFixedStep);
}

float Time::fixedDeltaTime() {
  return static_cast<float>(Clock::kFixedStep);
}

int Time::frameCount() {
  return Slot<Clock>().frameCount;
}

float Time::timeScale() {
  return Slot<Clock>().scale;
}

void Time::SetTimeScale(float scale) {
  // Negative scales and NaN fail the comparison and become 0, which stops scaled time.
  Slot<Clock>().scale = scale > 0 ? std::min(scale, kLargestTimeScale) : 0;
}

float Time::realtimeSinceStartup() {
  if (Runtime::Current().options().frameSeconds > 0) return unscaledTime();
  return static_cast<float>(WallSeconds() - Slot<Clock>().wallStart);
}

bool Time::HasReached(double deadline) {
  // Time is a sum of rounded deltas and may end just short of a deadline that has come.
  return precise() + Clock::kTolerance >= deadline;
}

bool Time::HasReachedUnscaled(double deadline) {
  return preciseUnscaled() + Clock::kTolerance >= deadline;
}

double Time::WallSeconds() {
  return Clock::WallSeconds();
}

}  // namespace engine
