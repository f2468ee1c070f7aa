#pragma once

#include <cstdint>

namespace engine {

/// The state behind `Time`, advanced by the runtime. All in seconds.
struct Clock {
  static constexpr double kFixedStep = 0.02;
  /// Absorbs the rounding of summed frame lengths, so that 30 frames of 1/60 s are half a second.
  static constexpr double kTolerance = 1e-5;

  double time = 0;
  double delta = 0;
  double unscaledTime = 0;
  double unscaledDelta = 0;
  float scale = 1;
  int frameCount = 0;
  std::int64_t fixedSteps = 0;
  bool inFixedStep = false;
  double wallStart = WallSeconds();
  double wallLastFrame = wallStart;

  /// A steady clock outside the engine's control.
  static double WallSeconds();

  /// The wall time since the last call, capped so that a stall does not make the game leap.
  double MeasureFrame();
  void BeginFrame(double seconds);
  /// Enters the next fixed step if one is due.
  bool NextFixedStep();
};

}  // namespace engine
