/*
 * Checks tweens by advancing the engine's clock in chosen amounts and comparing transforms,
 * component fields and callback order with values worked out by hand. Tests mostly build tweens on
 * one shared body, pass time in a single long frame or in several short ones, then read the body
 * and the notes that callbacks left. Linear easing is set wherever a halfway value has to be
 * simple to compute. Since a tween takes its start from the body's current state, a test that runs
 * several in turn resets the body or relies on where the last one ended.
 */
#include <cmath>

#include "engine/tween/tweens.h"
#include "support/engine_test.h"
#include "support/lua.h"

namespace engine {
namespace {

using test::Near;
using testing::ElementsAre;

// Offers the tween functions described members of several types to look up by name. The string
// label is there to be refused, since a number cannot be blended into it.
class Lamp : public Component {
 public:
  Color color = kWhite;
  Vector2 size;
  int rays = 0;
  std::string label;

  static void Describe(ClassBuilder<Lamp>& type) {
    type.Field("color", &Lamp::color)
        .Field("size", &Lamp::size)
        .Field("rays", &Lamp::rays)
        .Field("label", &Lamp::label);
  }
};

class Tweens : public test::EngineTest {
 protected:
  /// Runs one frame of that length.
  void Pass(double seconds) { runtime().Step(seconds); }
  float x() const { return body->localPosition().x; }
  // Linear, so that with the defaults x equals ten times the seconds passed when the body starts
  // at 0.
  Ref<Tween> Slide(float end = 10, float duration = 1) {
    return tween::LocalMoveX(body, end, duration)->SetEase(Ease::Linear);
  }
  // The text is captured by value because the action runs long after this call has returned.
  Action Note(std::string what) {
    return [this, what] { notes.push_back(what); };
  }

  Ref<Transform> body = GameObject::Create("body")->transform();
  std::vector<std::string> notes;
};

TEST(Eases, RunFromZeroToOneWithoutAJump) {
  // The stored numbers run from 0 to 35, so -1 and 36 check that a number outside them still
  // yields a usable curve. The end points are compared exactly, because a finished tween must land
  // on its target.
  for (int number = -1; number <= 36; ++number) {
    const Ease ease{number};
    EXPECT_EQ(tween::Evaluate(ease, 0), 0) << number;
    EXPECT_EQ(tween::Evaluate(ease, 1), 1) << number;
    for (int i = 0; i < 1000; ++i) {
      ASSERT_NEAR(tween::Evaluate(ease, i / 1000.f), tween::Evaluate(ease, (i + 1) / 1000.f), 0.05f)
          << number;
    }
  }
}

TEST(Eases, KeepTheirStoredNumbers) {
  // Pins which curve belongs to which number, as saved data would break if they moved. At a
  // quarter, neighbours such as 5 (0.25 squared, 0.0625) and 6 (1 - 0.75 squared, 0.4375) are far
  // apart.
  const std::pair<int, float> kAtAQuarter[] = {
      {0, 0.4375f},  {1, 0.25f},    {2, 0.0761f},   {3, 0.3827f},  {4, 0.1464f},   {5, 0.0625f},
      {6, 0.4375f},  {7, 0.125f},   {8, 0.0156f},   {9, 0.5781f},  {10, 0.0625f},  {11, 0.0039f},
      {12, 0.6836f}, {13, 0.0313f}, {14, 0.001f},   {15, 0.7627f}, {16, 0.0156f},  {17, 0.0055f},
      {18, 0.8232f}, {19, 0.0156f}, {20, 0.0318f},  {21, 0.6614f}, {22, 0.067f},   {23, -0.0055f},
      {24, 0.9116f}, {25, 0.012f},  {26, -0.0641f}, {27, 0.8174f}, {28, -0.0997f}, {29, 0.0273f},
      {30, 0.4727f}, {31, 0.1172f}, {32, 0.75f},    {33, 0.5625f}, {34, 0.9375f},  {35, 0.875f}};
  for (const auto& [number, expected] : kAtAQuarter) {
    EXPECT_NEAR(tween::Evaluate(Ease{number}, 0.25f), expected, 1e-3f) << number;
  }
}

TEST_F(Tweens, ReadsItsStartAfterTheDelayAndEndsOnTime) {
  Slide(10, 0.3f)->SetDelay(0.2f)->OnComplete(Note("done"));
  // At 1/60 s a frame, 11 frames are 0.183 s, still inside the 0.2 s delay, so the move to x = 4
  // below must become the start.
  Step(11);
  body->SetLocalPosition({4, 0, 0});
  // 21 frames are 0.35 s, which is 0.15 s into a 0.3 s slide: halfway from 4 to 10 is 7. A start
  // read at creation would give 5.
  Step(10);
  EXPECT_NEAR(x(), 7, 1e-3);
  Step(8);
  EXPECT_TRUE(notes.empty());
  Step();
  EXPECT_EQ(x(), 10);
  EXPECT_THAT(notes, ElementsAre("done"));
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(Tweens, Loops) {
  // At 1.25 s the second loop is a quarter done. Restart runs again from 0 to 2.5, Yoyo comes back
  // from 10 to 7.5, and Incremental goes on from 10 to 12.5. The count of 2 includes the first
  // run.
  const std::tuple<LoopType, float, float> kCases[] = {
      {LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
  for (const auto& [type, inSecondLoop, atEnd] : kCases) {
    body->SetLocalPosition({});
    const auto slide = Slide()->SetLoops(2, type);
    Pass(1.25);
    EXPECT_NEAR(x(), inSecondLoop, 1e-3);
    Pass(5);
    EXPECT_EQ(x(), atEnd);
    EXPECT_TRUE(slide->isComplete());
  }
}

TEST_F(Tweens, PausesRestartsAndIgnoresTheTimeScaleOnRequest) {
  Time::SetTimeScale(0);
  const auto frozen = tween::Scale(body, 2, 1);
  // Unscaled time lets this one move while the time scale of 0 holds the scale tween still.
  // Keeping it after completion is what allows the later Restart, which must go back to the
  // remembered start of 0, not to where the body is.
  const auto slide = Slide()->SetUnscaledTime()->KeepAfterCompletion();
  Pass(0.5);
  slide->Pause();
  Pass(0.25);
  EXPECT_NEAR(x(), 5, 1e-3);
  slide->Play();
  Pass(1);
  EXPECT_TRUE(slide->isComplete() && slide->isActive());
  slide->Restart();
  Pass(0.25);
  EXPECT_NEAR(x(), 2.5f, 1e-3);
  EXPECT_EQ(body->localScale().x, 1);
}

TEST_F(Tweens, KillsAndCompletesByTargetOrIdWithinOneRegistry) {
  Slide()->SetRegistry(TweenRegistry::Drag)->OnComplete(Note("drag"));
  tween::Scale(body, 2, 1)->SetId(body->gameObject())->OnComplete(Note("by object"));
  tween::LocalMoveY(body, 5, 1)->SetId("rise")->OnComplete(Note("by text"));
  tween::LocalRotate(body, {0, 0, 90}, 1)->SetLoops(kEndlessLoops);

  // Order matters for the counts: the scale goes by its id and "rise" by its text, which leaves
  // the endless rotation as the one match for body in the default registry. The slide sits in the
  // Drag registry and is untouched until asked for there.
  EXPECT_EQ(tween::Kill(body->gameObject()), 1);
  EXPECT_EQ(tween::Complete("rise"), 1);
  EXPECT_EQ(tween::Kill(body, true), 1);
  EXPECT_FALSE(tween::IsTweening(body));
  EXPECT_TRUE(tween::IsTweening(body, TweenRegistry::Drag));
  tween::Kill(body, true, TweenRegistry::Drag);

  EXPECT_THAT(notes, ElementsAre("by text", "drag"));
  EXPECT_EQ(body->localPosition(), Vector3(10, 5, 0));
  EXPECT_EQ(body->localScale(), Vector3(1));
}

TEST_F(Tweens, RotatesByMode) {
  // Fast takes the short way, 20 degrees back, so halfway is 0. FastBeyond360 turns the full 340,
  // so halfway is 10 + 170 = 180. The two adding modes treat 350 as an amount: 10 + 175 = 185.
  const std::pair<RotateMode, float> kHalfwayFrom10To350[] = {{RotateMode::Fast, 0},
                                                              {RotateMode::FastBeyond360, 180},
                                                              {RotateMode::WorldAxisAdd, 185},
                                                              {RotateMode::LocalAxisAdd, 185}};
  for (const auto& [mode, angle] : kHalfwayFrom10To350) {
    body->SetLocalEulerAngles({0, 0, 10});
    tween::LocalRotate(body, {0, 0, 350}, 1, mode)->SetEase(Ease::Linear);
    Pass(0.5);
    EXPECT_NEAR(DeltaAngle(body->localEulerAngles().z, angle), 0, 0.01f);
    tween::Kill(body);
  }
  for (const auto mode : {RotateMode::WorldAxisAdd, RotateMode::LocalAxisAdd}) {
    body->SetLocalEulerAngles({0, 0, 90});
    tween::Rotate(body, {90, 0, 0}, 1, mode)->Complete();
    // After the first turn the body's right points along y. A turn about the world's x carries it
    // to z, while a turn about the body's own x leaves it on y.
    EXPECT_THAT(body->right(), Near(mode == RotateMode::WorldAxisAdd ? Vector3(0, 0, 1) : Vector3(0, 1, 0)));
  }
}

TEST_F(Tweens, BlendableTurnsAddUp) {
  tween::BlendableLocalRotateBy(body, {0, 0, 30}, 1, RotateMode::LocalAxisAdd);
  // The two overlap and end at different times, so each must add its own change: one that wrote an
  // absolute angle would wipe out the other's share.
  tween::BlendableLocalRotateBy(body, {0, 0, 40}, 0.5f);
  Advance(1.1);
  EXPECT_NEAR(body->localEulerAngles().z, 70, 0.01f);
}

TEST_F(Tweens, JumpsFollowsPathsAndShakes) {
  tween::LocalJump(body, {101, 0, 0}, {.height = 50, .hops = 2, .snapping = true}, 1);
  Pass(0.25);
  // A quarter of the way to 101 is 25.25, snapped to 25. With two hops in one second, this is the
  // top of the first.
  EXPECT_EQ(body->localPosition(), Vector3(25, 50, 0));
  Pass(1);

  // The repeated point makes a segment of length zero, which must not upset the path. The whole is
  // 10 up plus 30 across, so half of it, 20, ends 10 along the last stretch at x = 111.
  tween::LocalPath(body, {{101, 10, 0}, {101, 10, 0}, {131, 10, 0}}, 1)->SetEase(Ease::Linear);
  Pass(0.5);
  EXPECT_THAT(body->localPosition(), Near(Vector3(111, 10, 0)));

  tween::ShakeScale(body, {.strength = 0.5f, .vibrato = 2, .randomness = 0}, 0.3f);
  Pass(0.15);
  EXPECT_THAT(body->localScale(), Near(Vector3(1.354f, 1.354f, 1)));
  Pass(0.15);
  // The shake must give back the exact scale it started from.
  EXPECT_EQ(body->localScale(), Vector3(1));
}

TEST_F(Tweens, ReachesAnyDescribedMember) {
  const auto lamp = Spawn<Lamp>();
  tween::Tint(lamp, {1, 0, 0, 1}, 1)->Complete();
  tween::Fade(lamp, 0, 1)->SetEase(Ease::Linear);
  // Being relative, the value is an amount to add, so half of (4, 8) is expected at half time.
  tween::Property(lamp, "size", Vector2(4, 8), 1)->SetEase(Ease::Linear)->SetRelative();
  tween::Property(lamp, "rays", 10, 1)->SetEase(Ease::Linear);
  Pass(0.5);
  EXPECT_THAT(lamp->color, Near(Color{1, 0, 0, 0.5f}));
  EXPECT_THAT(lamp->size, Near(Vector2(2, 4)));
  EXPECT_EQ(lamp->rays, 5);
  EXPECT_THROW(tween::Property(lamp, "label", 1, 1), Error);
  EXPECT_THROW(tween::Tint(body, kWhite, 1), Error);
}

TEST_F(Tweens, SequencePlaysItsStepsInOrderEvenWithinOneFrame) {
  const auto sequence = tween::Sequence()
                            ->Append(Slide()->OnComplete(Note("first")))
                            ->Join(tween::LocalMoveY(body, 4, 1)->SetDelay(0.5f))
                            ->AppendInterval(0.5f)
                            ->AppendCallback(Note("callback"))
                            ->Append(Slide(20));
  sequence->OnComplete(Note("all"));
  // The joined move starts with the first slide and, with its delay, ends at 1.5 s. The interval
  // runs to 2 s, where the callback fires, and the last slide takes it to 3 s.
  EXPECT_FLOAT_EQ(sequence->duration(), 3);
  // One frame crosses several steps. The second slide must still start from the 10 at which the
  // first ended, giving 15 halfway.
  Pass(2.5);
  EXPECT_THAT(body->localPosition(), Near(Vector3(15, 4, 0)));
  EXPECT_EQ(tween::Complete(body), 1);
  EXPECT_THAT(notes, ElementsAre("first", "callback", "all"));
  EXPECT_EQ(x(), 20);
}

TEST_F(Tweens, SequenceLoops) {
  tween::Sequence()->Append(Slide())->Append(Slide(30))->SetLoops(kEndlessLoops, LoopType::Yoyo);
  // A run lasts 2 s: 0 to 10, then 10 to 30. At 2.5 s it plays backwards and stands where 1.5 s
  // was, at 20; at 3.5 s it is at 5. Forwards again, 4.5 s gives 5 and 5.5 s gives 20.
  for (const auto& [seconds, expected] : {std::pair{2.5, 20}, {1, 5}, {1, 5}, {1, 20}}) {
    Pass(seconds);
    EXPECT_NEAR(x(), expected, 1e-3);
  }
  tween::Kill(body);

  tween::Sequence()->AppendCallback(Note("on"))->AppendInterval(1)->AppendCallback(Note("off"))->SetLoops(2);
  Advance(3);
  EXPECT_THAT(notes, ElementsAre("on", "off", "on", "off"));
}

TEST_F(Tweens, EndsQuietlyWithItsTargetIdOrOwner) {
  const auto other = GameObject::Create("other");
  const auto slide = Slide()->OnComplete(Note("slide"));
  tween::Sequence()->Append(Slide())->AppendCallback(Note("sequence"))->SetLoops(kEndlessLoops);
  tween::Sequence()->AppendInterval(1)->OnComplete(Note("id"))->SetId(other);
  tween::Value(0, 1, 1, {other, [](float) {}})->OnComplete(Note("value"));
  tween::Scale(nullptr, 2, 1)->OnComplete(Note("nothing"));
  Step();
  Destroy(body->gameObject());
  Destroy(other);
  Advance(2);
  // Completing a tween whose target is gone must do nothing, not even call OnComplete.
  slide->Complete();
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(slide->isDone());
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(Tweens, SurvivesBadCallbacksAndBadNumbers) {
  Slide(1, NAN)->OnComplete([] { throw Error("broken callback"); });
  tween::Value(0, 1, 1, [](float) { throw Error("broken setter"); });
  // A loop of no length, or one of a nanosecond, would repeat endlessly or millions of times
  // within a frame if each pass were played out.
  tween::Scale(body, 2, 0)->SetLoops(kEndlessLoops);
  tween::LocalMoveY(body, 1, 1e-9f)->SetLoops(kEndlessLoops);
  const auto loop = tween::Sequence();
  loop->Append(loop);
  tween::Sequence()->AppendCallback([this] { DestroyImmediate(body->gameObject()); })->Append(Slide());
  Step(3);
  EXPECT_EQ(log.Count("broken callback"), 1);
  // One entry after three frames shows that a tween whose setter throws is not run again.
  EXPECT_EQ(log.Count("broken setter"), 1);
  EXPECT_TRUE(log.Has("one sequence"));
}

TEST_F(Tweens, PlayFromLua) {
  test::Lua lua;
  lua.Set("body", body);
  lua.Run(R"(
    slide = Tweens.Sequence()
      :Append(Tweens.LocalMove(body, Vector3(10, 0, 0), 1):SetEase(Ease.Linear))
      :Join(Tweens.Value(0, 8, 1, function(value) latest = value end))
      :SetId("slide")
      :OnComplete(function() done = true end)
    Tweens.ShakeScale(body, 0.2)
    Tweens.LocalRotate(body, Vector3(0, 0, 90), 1):SetLoops(-1, LoopType.Yoyo))");
  Pass(0.5);
  EXPECT_NEAR(x(), 5, 1e-3);
  // The expressions run from left to right, so Complete has finished the sequence before done and
  // latest are read, and Kill then counts just the endless rotation.
  EXPECT_EQ(lua.Text("Tweens.Complete('slide'), Tweens.Kill(body), done, latest, slide.isActive"),
            "1, 1, true, 8.0, false");
}

// The tweens are taken by value so that the coroutine holds its own references while it is
// suspended.
Routine AwaitBoth(Ref<Tween> first, Ref<Tween> second, Action done) {
  co_await first;
  co_await second;
  done();
}

TEST_F(Tweens, RoutineWaitsForCompletionOrKill) {
  const auto endless = tween::Scale(body, 2, 1)->SetLoops(kEndlessLoops);
  (void)Start(AwaitBoth(Slide(), endless, Note("done")));
  Advance(3);
  EXPECT_TRUE(notes.empty());
  // The slide ended long ago, so the routine is waiting on the endless tween, which no amount of
  // time completes; a kill has to wake it too.
  endless->Kill();
  Step();
  EXPECT_THAT(notes, ElementsAre("done"));
}

}  // namespace
}  // namespace engine
