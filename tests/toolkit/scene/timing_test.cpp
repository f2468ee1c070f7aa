/*
 * Steps the engine by fixed amounts and records what timers, actions, update events and a spinning
 * body do. The fixture spawns the Scheduler before a test starts, since timers and actions enter
 * themselves in its lists. The shared note callback appends the values it is given to calls, so a
 * test can compare the whole sequence at once.
 */
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_test.h"
#include "support/lua.h"
#include "toolkit/scene/timing/rigid_body_rotation.h"
#include "toolkit/scene/timing/schedule.h"
#include "toolkit/scene/timing/update_helper.h"

namespace playpen {
namespace {

using testing::FloatNear;
using testing::Pointwise;

class Timing : public test::EngineTest {
 protected:
  void FixedSteps(int count) {
    for (int i = 0; i < count; ++i) runtime().Step(0.02);
  }

  Ref<Scheduler> registry = Spawn<Scheduler>();
  Ref<GameObject> owner = GameObject::Create("Owner");
  std::vector<float> calls;
  ED_Void_F note = [this](float time) { calls.push_back(time); };
};

TEST_F(Timing, ATimerRunsFromItsSecondStepUntilItIsStopped) {
  Schedule::schedule(owner, note);
  FixedSteps(3);
  Schedule::pauseAllSchedule(owner);
  FixedSteps(5);
  Schedule::resumeAllAction(owner);
  Schedule::stopScheduleByName(owner, "Other");
  FixedSteps(1);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "you resume all shcedule Owner"));
  ASSERT_EQ(registry->scheduleList.size(), 1u);
  // Four steps ran, three before the pause and one after it, so the time is 4 * 0.02 = 0.08; the
  // five paused steps add nothing. A callback gets the time before its step is added, which is why
  // the last recorded value is 0.06.
  EXPECT_FLOAT_EQ(registry->scheduleList[0].time, 0.08f);

  Schedule::stopScheduleByName(owner, "Owner");
  EXPECT_TRUE(registry->scheduleList.empty());
  FixedSteps(2);
  EXPECT_THAT(calls, Pointwise(FloatNear(1e-5), {0.02, 0.04, 0.06}));
  EXPECT_FALSE(owner->GetComponent<Schedule>());
}

TEST_F(Timing, AOnceTimerFiresOnceEvenWhenItFailsAndHasNoRegistry) {
  engine::DestroyImmediate(registry);
  // This handler joins the recording one, so the time is noted before the throw. The timer must
  // still be gone afterwards, or the error would be logged again.
  note.Add([](float) { throw engine::Error("oops"); });
  const auto timer = Schedule::scheduleOnce(owner, note, 3);
  Advance(4);
  EXPECT_THAT(calls, Pointwise(FloatNear(0.021), {3.02}));
  EXPECT_FALSE(timer);
  EXPECT_EQ(log.Count("oops"), 1);
  EXPECT_TRUE(log.Has("No Instance"));
}

TEST_F(Timing, AnActionRunsFromZeroToOneAfterItsDelay) {
  // The delay of 0.03 is not over until the second step, and each step of 0.02 is then a quarter
  // of the 0.08. The -1 marks overCall, which must come once, after 1.0.
  QVAction::runAction(owner, note, 0.08f, 0.03f)->overCall = [&] { calls.push_back(-1); };
  FixedSteps(2);
  EXPECT_TRUE(calls.empty());
  FixedSteps(9);
  EXPECT_THAT(calls, Pointwise(FloatNear(1e-5), {0.0, 0.25, 0.5, 0.75, 1.0, -1.0}));

  // The callback destroys its own owner in the middle of the run, and the registry must drop the
  // entry.
  QVAction::runAction(
      owner, [&](float) { engine::DestroyImmediate(owner); }, 1);
  FixedSteps(2);
  EXPECT_TRUE(registry->actionList.empty());
}

TEST_F(Timing, ScriptsGetTheStepsThatTheySwitchOn) {
  test::Lua lua;
  lua.Set("helper", Spawn<UpdateHelper>());
  lua.Run(R"(seen = ""
             for _, name in ipairs{"OnLateUpdate", "OnUpdate", "OnFixedUpdate"} do
               helper[name]:Add(function(_, seconds) seen = seen .. ("%s %.2f;"):format(name, seconds) end)
             end)");
  runtime().Step(0.04);
  lua.Run("helper.EnableUpdate = false; helper.EnableFixedUpdate = true; helper.EnableLateUpdate = true");
  // A step of 0.03 holds one fixed step of 0.02. The events arrive in the engine's order, not in
  // the order of subscription, and the first step reported OnUpdate alone because the other two
  // start switched off.
  runtime().Step(0.03);
  EXPECT_EQ(lua.Text("seen"), "OnUpdate 0.04;OnFixedUpdate 0.02;OnLateUpdate 0.03;");
}

TEST_F(Timing, ABodySpinsAtItsSpeedUnderAnyParent) {
  owner->transform()->SetEulerAngles({0, 0, 30});
  const auto spinner = Spawn<RigidBodyRotaion>(owner->transform());
  spinner->gameObject()->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  const auto angleAfter = [&](bool on, float speed) {
    spinner->EnableUpdate(on, speed);
    FixedSteps(50);
    return spinner->transform()->localEulerAngles().z;
  };
  // Fifty steps of 0.02 make one second, so a speed of 100 turns the body by 100 degrees, measured
  // locally under a parent tilted by 30.
  EXPECT_NEAR(angleAfter(true, 100), 100, 0.05);
  EXPECT_NEAR(angleAfter(false, 5), 100, 0.05);
  EXPECT_EQ(spinner->mRotationSpeed, 100);
  // 100 - 150 = -50, which reads as 310. The speed of 5 passed while switching off was not kept.
  EXPECT_NEAR(angleAfter(true, -150), 310, 0.05);
}

}  // namespace
}  // namespace playpen
