#pragma once

namespace engine {

/// The frame clock, in seconds. It stands still within a frame.
namespace Time {

/// Scaled time since the run began.
float time();
/// The same without the rounding of a float: for deadlines.
double precise();
/// The scaled length of this frame; inside a fixed step, of that step.
float deltaTime();

float unscaledTime();
double preciseUnscaled();
float unscaledDeltaTime();

float fixedTime();
float fixedDeltaTime();

/// 0 before the first frame.
int frameCount();

float timeScale();
void SetTimeScale(float scale);

/// Wall time since the run began; in a stepped run, unscaled time.
float realtimeSinceStartup();

/// Whether a deadline taken from `precise()` or `preciseUnscaled()` has come.
bool HasReached(double deadline);
bool HasReachedUnscaled(double deadline);

/// A steady clock that no test controls. Only for network time-outs and frame pacing; any thread may ask.
double WallSeconds();

}  // namespace Time
}  // namespace engine
