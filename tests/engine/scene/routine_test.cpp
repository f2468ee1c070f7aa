/*
 * Runs coroutines and records the frame number whenever one gets past a wait, so the expected
 * lists show exactly when each resumed. Routines are started either by the fixture or by a host
 * component, and the host decides when its own ones end. A -1 in the list stands for a caught
 * error.
 */
#include "engine/core/promise.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Routines : public test::EngineTest {
 protected:
  void Mark() { frames.push_back(Time::frameCount()); }

  Routine EveryWait() {
    Mark();
    co_await WaitForEndOfFrame();
    Mark();
    co_await NextFrame();
    Mark();
    co_await WaitForSeconds(0.5f);
    Mark();
    // Scaled time now stands still, so the next wait can end only if it counts real time.
    Time::SetTimeScale(0);
    co_await WaitForSecondsRealtime(0.5f);
    Mark();
  }

  Routine Ticks(int count, Action last = {}) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
      Mark();
    }
    last();
  }

  Routine Around(Ref<Operation> inner) {
    try {
      co_await inner;
    } catch (const Error&) {
      frames.push_back(-1);
    }
    // C++ allows no co_await inside a catch block, so the waiting goes on after it, with or
    // without an error.
    Mark();
    co_await NextFrame();
    Mark();
  }

  std::vector<int> frames;
};

TEST_F(Routines, TheFirstStepRunsAtOnceAndEachWaitTakesItsTime) {
  const auto routine = Start(EveryWait());
  ASSERT_TRUE(StepUntil([&] { return routine->isDone(); }));
  // The first mark is made inside Start, before any frame. Each half second then takes 30 frames:
  // 2 to 32 and 32 to 62.
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 32, 62));
}

TEST_F(Routines, AnAwaitedRoutineHandsBackInTheSameFrameWithItsError) {
  (void)Start(Around(Ticks(2, [] { throw Error("inner"); })));
  Step(4);
  EXPECT_THAT(frames, ElementsAre(1, 2, -1, 2, 3));

  (void)Start(Ticks(0, [] { throw Error("uncaught"); }));
  // Without ticks there is nothing to wait for, so the error is thrown and logged during Start
  // itself.
  EXPECT_EQ(log.Count("uncaught"), 1);
}

TEST_F(Routines, APromiseIsAwaitedUntilItSettles) {
  const auto promise = Promise<int>::Pending();
  (void)Start(Around(promise));
  Step(3);
  promise.Reject("no");
  Step(2);
  // Rejecting after frame 3 resumes the routine in frame 4. The rejection counts as settling and
  // is not thrown into the routine, so there is no -1.
  EXPECT_THAT(frames, ElementsAre(4, 5));
}

TEST_F(Routines, DeactivatingStopsThemButDisablingDoesNot) {
  const auto host = Spawn<Component>();
  const Routine routine = host->StartRoutine(Around(Ticks(9)));
  host->SetEnabled(false);
  Step(2);
  host->gameObject()->SetActive(false);
  // A refused routine does not even take its first step, which would have marked a second 2.
  // Activating the host again does not revive the stopped one.
  host->StartRoutine(EveryWait());
  host->gameObject()->SetActive(true);
  Step(2);
  EXPECT_THAT(frames, ElementsAre(1, 2));
  EXPECT_FALSE(routine.isRunning());
  EXPECT_TRUE(log.Has("inactive object"));
}

TEST_F(Routines, AStepMayDestroyItsOwnHost) {
  const auto host = Spawn<Component>();
  host->StartRoutine(Around(Ticks(1, [host] { DestroyImmediate(host->gameObject()); })));
  Step(3);
  // The inner routine destroys the host in the middle of a step. The outer one waiting for it must
  // not resume, or there would be a second mark.
  EXPECT_THAT(frames, ElementsAre(1));
}

class Counter : public Component {
 public:
  Routine Count(int* total) {
    // Each round reads a member, so the routine must not be resumed once its object is gone.
    for (;; co_await NextFrame()) *total += m_step;
  }

 private:
  int m_step = 1;
};

TEST_F(Routines, AMemberRoutineEndsWithItsObjectWhereverItRuns) {
  int total = 0;
  const auto counter = Spawn<Counter>();
  const auto routine = Start(counter->Count(&total));
  Destroy(counter);
  Step(5);
  // One is added at the start and one in the first frame, since Destroy waits for that frame's
  // end. The routine then stops, though it was not started on the counter.
  EXPECT_EQ(total, 2);
  EXPECT_TRUE(routine->isDone());
}

}  // namespace
}  // namespace engine
