#pragma once

#include <functional>

#include "support/engine_test.h"

/// Waits for sockets and worker threads, which the engine's clock cannot hurry. Each throws, and so fails the
/// test, when minutes of real time have passed in vain.
namespace test {

/// Runs no frames.
void BlockUntil(const std::function<bool()>& done);

/// Runs frames until `done` answers true. How many that takes varies: where the engine's clock must not run
/// on meanwhile, give frames a length of 0.
void StepUntilReal(const std::function<bool()>& done, double frameSeconds = EngineTest::kFrame);

/// The same until a request, a started routine or any other operation is done.
void StepUntilDone(const engine::Ref<engine::Operation>& operation, double frameSeconds = EngineTest::kFrame);

}  // namespace test
