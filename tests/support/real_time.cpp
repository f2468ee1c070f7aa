/*
 * Polls a condition against a deadline on the wall clock, sleeping briefly between tries; the
 * stepping variants run one engine frame in each try.
 */
#include "support/real_time.h"

#include <unistd.h>

namespace test {

void BlockUntil(const std::function<bool()>& done) {
  constexpr double kPatienceSeconds = 120;
  constexpr useconds_t kPauseMicroseconds = 200;
  const double deadline = engine::Time::WallSeconds() + kPatienceSeconds;
  while (!done()) {
    if (engine::Time::WallSeconds() > deadline)
      throw std::runtime_error("What the test waits for never happened");
    usleep(kPauseMicroseconds);
  }
}

void StepUntilReal(const std::function<bool()>& done, double frameSeconds) {
  BlockUntil([&] {
    // Asked before the step, so that no frame runs once it holds, and again after it, to spare the
    // pause.
    if (done()) return true;
    engine::Runtime::Current().Step(frameSeconds);
    return done();
  });
}

void StepUntilDone(const engine::Ref<engine::Operation>& operation, double frameSeconds) {
  StepUntilReal([&] { return operation->isDone(); }, frameSeconds);
}

}  // namespace test
