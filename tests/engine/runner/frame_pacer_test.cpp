/*
 * Feeds the pacer invented clock times in seconds at 10 frames a second, so nothing has to sleep.
 */
#include "engine/runner/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacer, MakesUpForOversleepingButDoesNotRushAfterAStall) {
  FramePacer pacer(100);
  EXPECT_NEAR(pacer.PauseAfterFrame(100.03, 10), 0.07, 1e-9);
  EXPECT_NEAR(pacer.PauseAfterFrame(100.15, 10), 0.05, 1e-9);
  // The frames before were due at 100.1 and 100.2. At 105 the schedule starts afresh, making the
  // next one due at 105.1 and not at 100.3.
  EXPECT_EQ(pacer.PauseAfterFrame(105, 10), 0);
  EXPECT_NEAR(pacer.PauseAfterFrame(105.01, 10), 0.09, 1e-9);
}

}  // namespace
}  // namespace engine
