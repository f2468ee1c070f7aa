/*
 * Runs the animation, state machine and particle components on simulated time and compares the
 * ends of their plays with worked-out timelines. Two builders on the fixture attach subscribers
 * that add the events and their times to a shared story, so one comparison checks both order and
 * moment. Where chance matters, the draw is pinned before the component is made, which keeps the
 * timelines exact.
 */
#include "effect_test.h"
#include "support/lua.h"
#include "toolkit/effects/players/animation_control.h"
#include "toolkit/effects/players/animator_control.h"
#include "toolkit/effects/players/particle_animator.h"
#include "toolkit/effects/random_range.h"

namespace playpen {
namespace {

class Players : public EffectTest {
 protected:
  template <class T>
  Ref<T> ClipControl(const std::string& fields) {
    const auto control = Make<T>(fields, PlayerOf({"Wave", "Nod"}), kHand);
    control->OnOncePlayFinish.Add([this](auto) { return Note("end"), false; });
    return control;
  }

  Ref<AnimatorControl01> StateControl(const std::string& fields) {
    // The clip lasts one second and moves x from 0 to 60, so a position also tells the state's
    // progress: 30 is half-way.
    AddResource("Box.machine", R"({"layers": [{"states": [{"name": "Open", "clip": {
        "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 60]]}],
        "events": [[0.5, "SuperStatePlayFinish", "half"]]}}]}]})");
    const auto control = Make<AnimatorControl01>(
        fields, R"({"type": "StateMachinePlayer", "machine": "Assets/Resources/Box.machine"})");
    // False leaves the event unhandled, so the component goes on as usual; a later test returns
    // true and the state stays at its end.
    control->OnOncePlayFinish.Add([this](auto) { return Note("once"), false; });
    control->OnAllPlayFinish.Add([this](auto) { return Note("all"), false; });
    return control;
  }
};

TEST_F(Players, RangesIgnoreSignAndOrderAndIncludeBothBounds) {
  // The bounds lose their sign and are put in order, so (-4, 2) draws from 2 to 4. Integer draws
  // also drop the fractions: (-4.9, 2.9) gives 2 to 4.
  FixDice(0);
  EXPECT_EQ(RandomRange::GetRandomFloatNumber({-4, 2}), 2);
  EXPECT_EQ(RandomRange::GetRandomIntNumber({-4.9, 2.9}), 2);
  FixDice(0.9999);
  EXPECT_EQ(RandomRange::GetRandomFloatNumber({-4, 2}), 4);
  EXPECT_EQ(RandomRange::GetRandomIntNumber({-4.9, 2.9}), 4);

  // Every component that offers the draws to its scripts offers these.
  test::Lua lua;
  for (const char* type : {"AnimationControl01", "AnimationControl02", "Tween02", "Tween03"}) {
    lua.Run(fmt::format("drawer = GameObject('{0}'):AddComponent({0})", type));
    EXPECT_EQ(
        lua.Text(
            "drawer:GetRandomFloatNumber(Vector2(2, -4)), drawer:GetRandomIntNumber(Vector2(2.9, -4.9))"),
        "4.0, 4")
        << type;
  }
}

TEST_F(Players, CyclesOfPlaysAndPausesGoOnUntilASubscriberStopsThem) {
  // The high draw makes the pause 3 seconds. Plays of one second end at 2 and 3, the pause lasts
  // until 6, and the next pair ends at 7 and 8.
  FixDice(0.9999);
  const auto control = ClipControl<AnimationControl01>(R"("m_activePlay": true, "m_playInterval": [-3, 2])");
  Advance(7.5);
  EXPECT_EQ(story, "end@2.0 end@3.0 end@7.0 ");

  control->OnOncePlayFinish.Add(
      [](Ref<AnimationControlBase> sender) { return sender->StopAnimation(""), true; });
  Advance(10);
  EXPECT_EQ(story, "end@2.0 end@3.0 end@7.0 end@8.0 ");
  EXPECT_EQ(control->transform()->Find("Hand")->localPosition().x, 0);
}

TEST_F(Players, WithoutAFirstDelayTheFirstPlayStandsAlone) {
  // With randomness off the first number of each pair counts. One play ends at 1, a pause of 2
  // runs to 3, and three plays end at 4, 5 and 6.
  ClipControl<AnimationControl01>(
      R"("m_activePlay": true, "m_firstRandomTimePlay": false, "m_playLoops": [3, 7],
      "m_randomPlayLoops": false, "m_playInterval": [2, 9], "m_randomPlayInterval": false)");
  Advance(7.5);
  EXPECT_EQ(story, "end@1.0 end@4.0 end@5.0 end@6.0 ");
}

TEST_F(Players, ASinglePlayFallsBackToTheFirstListedClip) {
  FixDice(0);
  const auto control =
      ClipControl<AnimationControl02>(R"("m_activePlay": true, "m_animationNameArray": ["Nod"])");
  const auto player = control->GetComponent<engine::ClipPlayer>();
  Advance(5);
  EXPECT_EQ(story, "end@1.2 ");
  // The player's own clips are appended to the configured names, duplicates included, so Nod stays
  // first and serves for an unknown name.
  EXPECT_THAT(control->m_animationNameArray, testing::ElementsAre("Nod", "Wave", "Nod"));
  EXPECT_TRUE(control->StartAnimation("Unknown"));
  EXPECT_TRUE(player->IsPlaying("Nod"));
  control->ResetInit("Wave", false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(control->transform()->Find("Hand")->localPosition().x, 0);
}

TEST_F(Players, WithoutAnythingToPlayTheyDoNothing) {
  const auto clips = Make<AnimationControl01>(R"("m_activePlay": true)");
  const auto states = Make<AnimatorControl01>(R"("m_activePlay": true)");
  clips->ResetInit("", true);
  clips->StopAnimation("a");
  states->ResetInit("", 0, 0);
  Advance(2);
  EXPECT_FALSE(clips->StartAnimation(""));
  EXPECT_FALSE(states->StartAnimator());
  EXPECT_FALSE(Make<AnimationControl02>("", PlayerOf({}))->StartAnimation(""));
}

TEST_F(Players, AStateIsReplayedAndThenRewoundAndEachLaterStartGivesOnePlay) {
  // At double speed a play takes 0.5 seconds: started at 1.0, the two end at 1.5 and 2.0, and only
  // the second brings the "all" event. The start at 3.0 plays once, though m_loopTime is still 2.
  const auto control = StateControl(R"("m_loopTime": 2, "m_playSpeed": 2)");
  control->OnStatePlayFinish.Add([this](auto, std::string param) { story += param + " "; });
  Advance(1);
  control->StartAnimator();
  Advance(2);
  EXPECT_EQ(story, "half once@1.5 half once@2.0 all@2.0 ");
  EXPECT_EQ(PlaceOf(control).x, 0);

  story.clear();
  control->StartAnimator();
  Advance(2);
  EXPECT_EQ(story, "half once@3.5 all@3.5 ");
}

TEST_F(Players, AHandledEndFreezesTheStateUntilAScriptMovesIt) {
  const auto control = StateControl(R"("m_activePlay": true)");
  test::Lua lua;
  lua.Set("control", control);
  lua.Run("ends = 0; control.OnOncePlayFinish:Add(function() ends = ends + 1; return true end)");
  // Slightly more than the clip's one second, so x would have left 60 if the state had been
  // rewound or replayed.
  Step(63);
  EXPECT_EQ(PlaceOf(control).x, 60);
  lua.Run("control:ResetInit('', 0, 0.5)");
  Step(10);
  EXPECT_EQ(PlaceOf(control).x, 30);
  EXPECT_EQ(lua.Eval<int>("ends"), 3);
}

TEST_F(Players, ParticlesRunOnRealTimeAndOnlyOnce) {
  // With a lifetime of 9 seconds no particle dies here, so the count is the total emitted. The
  // second at normal speed must add 10, not 20, which would mean that the emitter was advanced
  // twice.
  const auto animator =
      Make<ParticleAnimator>("", R"({"type": "ParticleEmitter", "playOnAwake": false, "lifetime": [9, 9]})");
  animator->Play();
  Time::SetTimeScale(0);
  Advance(1);
  EXPECT_EQ(animator->mParticle->particleCount(), 10);
  Time::SetTimeScale(1);
  Advance(1);
  EXPECT_EQ(animator->mParticle->particleCount(), 20);
}

}  // namespace
}  // namespace playpen
