#pragma once

#include <algorithm>

namespace engine {

/// Spaces frames evenly. Oversleeping is made up for in the next frame, but a stall is not run after.
class FramePacer {
 public:
  explicit FramePacer(double now) : m_due(now) {}

  /// How many seconds to sleep, now that a frame is finished.
  double PauseAfterFrame(double now, int framesPerSecond) {
    m_due = std::max(m_due + 1.0 / framesPerSecond, now);
    return m_due - now;
  }

 private:
  double m_due;
};

}  // namespace engine
