/*
 * Drives fades, orbits, wobbles, jumps, paths and slides through simulated time and compares
 * alpha, position and rotation with values that can be worked out by hand. Scene fragments
 * configure the components, and a fixed draw removes chance where it matters. Blinks are counted
 * by watching alpha from frame to frame. Finish events go into the fixture's story, which also
 * shows that a stopped or replaced tween reports nothing.
 */
#include "effect_test.h"
#include "engine/widgets/widget.h"
#include "support/lua.h"
#include "toolkit/effects/tweens/blink.h"
#include "toolkit/effects/tweens/idle_fades.h"
#include "toolkit/effects/tweens/orbit.h"
#include "toolkit/effects/tweens/parabola.h"
#include "toolkit/effects/tweens/screen_slide.h"
#include "toolkit/effects/tweens/tween_configs.h"
#include "toolkit/effects/tweens/tween_effect.h"
#include "toolkit/effects/tweens/wobble.h"

namespace playpen {
namespace {

using test::Near;

// The red lets a test see a reset to white, and the width of 200 gives the sliding widget its half
// size of 100.
constexpr const char* kWidget = R"({"type": "TextureWidget", "width": 200, "color": [1, 0, 0]})";

class TweenEffects : public EffectTest {
 protected:
  static float AlphaOf(const Ref<GameObject>& object) {
    return object->GetComponent<engine::Widget>()->alpha();
  }
  Ref<GameObject> Picture() { return InstantiateJson(fmt::format(R"({{"components": [{}]}})", kWidget)); }

  /// How often the object's alpha falls below one half in so much time.
  int CountBlinks(const Ref<GameObject>& object, int seconds) {
    int blinks = 0;
    // Only a fall across 0.5 between two neighbouring frames counts, so a widget that stays hidden
    // is not counted again, and one that starts hidden adds nothing until it has been shown.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      const bool wasShown = AlphaOf(object) >= 0.5f;
      Step();
      blinks += wasShown && AlphaOf(object) < 0.5f;
    }
    return blinks;
  }
};

TEST_F(TweenEffects, EachKindOfBlinkCountsItsLoopsInItsOwnWay) {
  const auto object = Picture();
  // A last argument of 2 gives two falls here but three in TweenVisibleAlpha1st, and 0 still gives
  // one in TweenVisibleAlpha2nd.
  GameShared::TweenVisibleAlpha(object, 0.2f, 0.2f, 0, 1, 2);
  EXPECT_EQ(CountBlinks(object, 3), 2);
  GameShared::TweenVisibleAlpha1st(object, {0.1f, 0.2f}, {0.2f, 0.1f}, 0, 1, 2);
  EXPECT_EQ(CountBlinks(object, 3), 3);
  GameShared::TweenVisibleAlpha2nd(object, {0.1f, 0.2f}, {0.2f, 0.2f}, 0, 1, 0);
  EXPECT_EQ(CountBlinks(object, 3), 1);
  GameShared::TweenVisibleAlpha2nd(nullptr, {}, {}, 0, 1, -1);
  GameShared::TweenVisibleAlpha2nd(object, {}, {}, 0, 1, -1);
  Step(3);  // Blinks of no length must not hang the frame.
}

TEST_F(TweenEffects, AnEyelidShowsOnlyDuringABlinkAndStopsWhereItIs) {
  FixDice(0);
  const auto lid =
      Make<EyeBlink>(R"("m_intervalMin": 5, "m_intervalMax": 2, "m_tweenMin": 2, "m_tweenMax": 2)", kWidget);
  Advance(2);
  EXPECT_NEAR(AlphaOf(lid->gameObject()), 0, 1e-3);
  Advance(4.5);
  // Half-way, an in-sine fade has alpha 1 - cos(45 degrees) = 0.293. A running blink would change
  // it during the next five seconds, so the same value afterwards shows that the stop left it in
  // place.
  lid->StopBlink();
  Advance(5);
  EXPECT_NEAR(AlphaOf(lid->gameObject()), 0.29, 0.02);  // Half-way through an in-sine fade.
}

TEST_F(TweenEffects, AnOrbitTurnsAroundItsFirstPlace) {
  const auto orbit =
      Make<CircleTween01>(R"("m_isCircle": false, "m_height": 20)", "", R"("position": [100, 0, 5])");
  Advance(0.2);  // Ten fixed steps: 0.02 x 57.29578 radians.
  // The first place is the centre, with radii of 10 across and 20 up. For the angle of 1.146, x =
  // 100 - 10 x 0.412 = 95.878 and y = 20 x 0.911 = 18.222. Anticlockwise mirrors x to 104.122.
  EXPECT_THAT(PlaceOf(orbit), Near(Vector3(95.878, 18.222, 5), 0.01f));
  orbit->Stop(true);
  Advance(0.2);
  EXPECT_EQ(PlaceOf(orbit), Vector3(100, 0, 5));
  orbit->m_antiClockwise = true;
  orbit->StartUpdate();
  Advance(0.2);
  EXPECT_THAT(PlaceOf(orbit), Near(Vector3(104.122, 18.222, 5), 0.01f));
}

TEST_F(TweenEffects, AWobbleSwingsEachAxisBetweenItsEnds) {
  FixDice(0.9);
  const auto wobble =
      Make<Tween01>(R"("m_XstartOffset": "None", "m_XRange": [2, -2], "m_XTime": 1, "m_YTime": 1,
      "m_ZstartOffset": "Rand", "m_ZRange": [10, -10], "m_ZTime": 1)",
                    "", R"("position": [50, 50], "rotation": [0, 0, 90])");
  const auto pose = [&] {
    return Vector3(Vector2(PlaceOf(wobble)), wobble->transform()->localEulerAngles().z);
  };
  EXPECT_THAT(pose(), Near(Vector3(50, 50.5, 80), 0.01f));
  // X starts in the middle, goes to 52 and 48 and then retraces both legs, so it is back at 50
  // after four seconds. Y and Z start at one end and alternate; the draw of 0.9 gave Z its second
  // end, 90 - 10 = 80.
  for (const Vector3& stop : {Vector3(52, 50, 100), {48, 50.5, 80}, {52, 50, 100}, {50, 50.5, 80}}) {
    Advance(1);
    EXPECT_THAT(pose(), Near(stop, 0.01f));
  }
  Advance(0.5);
  // The flags stand for X, Y and Z: true returns an axis to its first value, false leaves it where
  // it is. Y was half-way between 50.5 and 50, hence 50.25.
  wobble->StopAllTween(true, false, true);
  Advance(1);
  EXPECT_THAT(pose(), Near(Vector3(50, 50.25, 90), 0.01f));
}

TEST_F(TweenEffects, AWidgetBlinksThereAndBackAndEndsWhite) {
  FixDice(0.9999);
  const auto blinker = Make<Tween02>(R"("m_alphaChangeInterval": [1, 2])", kWidget);
  Make<Tween02>(R"("m_alphaChangeInterval": [0, 0])");
  // The draw makes the interval 2 seconds, so no fall may come this early.
  EXPECT_EQ(CountBlinks(blinker->gameObject(), 2), 0);
  EXPECT_EQ(CountBlinks(blinker->gameObject(), 4), 4);
  EXPECT_EQ(blinker->GetComponent<engine::Widget>()->color(), engine::kWhite);
  blinker->StopAllTween();
  EXPECT_EQ(CountBlinks(blinker->gameObject(), 4), 0);
}

TEST_F(TweenEffects, TwoGroupsSwapWhileTheLastObjectCanFade) {
  const auto swapper =
      Make<Tween03>(R"("m_alphaChangeInterval": [1, 9], "m_randomAlphaChangeInterval": false)");
  const auto day = Picture();
  const auto night = Picture();
  night->SetActive(false);
  swapper->m_group1 = {day};
  swapper->m_group2 = {nullptr, night};
  const auto alphas = [&] { return Vector2(AlphaOf(day), AlphaOf(night)); };
  Advance(0.5);
  // Night is switched on at alpha 0 before its first turn, so being active does not tell which
  // group is showing. The null entry in its group is passed over.
  EXPECT_TRUE(night->activeSelf());
  EXPECT_EQ(alphas(), Vector2(1, 0));
  Advance(1);
  EXPECT_EQ(alphas(), Vector2(0, 1));
  // The new last object has no widget to fade. One more swap still brings day back, and the three
  // seconds of counting then see no other.
  swapper->m_group2.push_back(GameObject::Create());
  Advance(1);
  EXPECT_EQ(alphas(), Vector2(1, 0));
  EXPECT_EQ(CountBlinks(day, 3), 0);
}

TEST_F(TweenEffects, AJumpLandsOnItsTargetUnlessItIsStopped) {
  const auto jump = Make<TweenJump01>(R"("m_autoPlay": true, "m_duration": 1)");
  // The target's parent stands at (7, 7), yet the jump lands at (100, 0): the target's local
  // position is used, not its place in the world.
  jump->m_endGameObject =
      InstantiateJson(R"({"position": [100, 0]})", InstantiateJson(R"({"position": [7, 7]})")->transform());
  jump->OnAllPlayFinish.Add([this](auto) { return Note("landed"), false; });
  Advance(0.5);
  EXPECT_EQ(PlaceOf(jump), Vector3(50, 250, 0));
  Advance(1);
  EXPECT_EQ(PlaceOf(jump), Vector3(100, 0, 0));
  jump->PlayTween();
  Advance(0.5);
  jump->StopAllTween();
  Advance(1);
  EXPECT_EQ(story, "landed@1.0 ");
}

TEST(PathSamples, LieOnASplineThroughThePoints) {
  const auto arch = Parabola::DrawPathHelper({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, 4);
  // Three points with 4 samples each give 12, and sample i lies at (i + 1) / 12 of the path, so
  // the start itself is left out. arch[2] is at 3/12, half-way along the first of two spans. With
  // the point before the start mirrored to (-10, -10), its y is (10 + 9 x 0 + 9 x 10 - 0) / 16 =
  // 6.25.
  ASSERT_EQ(arch.size(), 12);
  EXPECT_THAT(arch[2], Near(Vector3(5, 6.25, 0)));
  EXPECT_THAT(arch[5], Near(Vector3(10, 10, 0)));
  EXPECT_THAT(arch[11], Near(Vector3(20, 0, 0)));

  // Equal first and last points close the curve. The joint is the origin and the last sample lies
  // on it, so the first sample and the last but one are directions out of the joint; nearly
  // opposite ones mean there is no corner.
  const auto ring = Parabola::DrawPathHelper({{0, 0, 0}, {10, 10, 0}, {-10, 10, 0}, {0, 0, 0}}, 100);
  EXPECT_LT(engine::AngleBetween(ring.front(), -ring[ring.size() - 2]), 5);
}

TEST_F(TweenEffects, APathIsFollowedAsATweenAndKeptUntilItIsReloaded) {
  const auto mover =
      Make<Parabola>(R"("mContolPointArray": [[0, 0], [10, 0]], "mEaseArray": ["Linear"], "mTotalTime": 1)");
  mover->OnPlayFinish.Add([this](auto) { return Note("end"), false; });
  mover->Run(false);
  Advance(0.5);
  EXPECT_THAT(PlaceOf(mover), Near(Vector3(5, 0, 0)));
  Advance(0.5);

  mover->mContolPointArray = {{0, 0, 0}, {0, 30, 0}};
  // The points changed after the first run: false still follows the kept path to (10, 0), true
  // reads the new one to (0, 30).
  for (const bool reload : {false, true}) {
    mover->Run(reload);
    Advance(1);
    EXPECT_THAT(PlaceOf(mover), Near(reload ? Vector3(0, 30, 0) : Vector3(10, 0, 0)));
  }
  mover->mContolPointArray.pop_back();
  mover->Run(true);
  Advance(2);
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "two points"));
  EXPECT_EQ(story, "end@1.0 end@2.0 end@3.0 ");
}

TEST_F(TweenEffects, WithoutEasesAPathIsSteppedThroughWithASpin) {
  const auto mover = Make<Parabola>();
  test::Lua lua;
  lua.Set("mover", mover);
  // The 120 units take 2 seconds, or 120 frames, so a frame's step is 1 and x is near 60 at half
  // time. At 90 degrees a second the spin has then reached 90.
  lua.Run(R"(
    mover.OnPlayFinish:Add(function(sender) endX = sender.transform.localPosition.x end)
    mover:EnableRotation(true, 90)
    mover:Run({Vector3(0, 0, 0), Vector3(120, 0, 0)}, nil, 2, -5, true))");
  Advance(1);
  EXPECT_NEAR(PlaceOf(mover).x, 59.5, 1);
  EXPECT_NEAR(mover->GetDistanceTo2Last().x, 1, 0.5);
  EXPECT_NEAR(mover->GetMovePercentage(), 0.5, 1e-3);
  EXPECT_NEAR(mover->transform()->localEulerAngles().z, 90, 0.1);
  // This passes the end, where the object is destroyed. The handler could still read 120 from the
  // sender, so the event comes after the final move and before the destruction.
  Step(61);
  EXPECT_FALSE(mover);
  EXPECT_EQ(lua.Eval<float>("endX"), 120);
}

TEST_F(TweenEffects, AWidgetSlidesInFromBeyondTheEdgeAndOutAgain) {
  const auto root = InstantiateResource("Prefabs/UIRoot");
  const auto slide = Make<MoveInOutScreenAdapter>(R"("Type": "Width", "AutoStart": true, "InDelay": 1)",
                                                  kWidget, R"("position": [10, 70])", root->transform());
  EXPECT_EQ(slide->Size, Vector2(100, 1));
  Advance(0.9);
  // The delay of one second is not over yet, so the widget waits outside, at 681.5 plus half its
  // width and a margin of 0.005.
  EXPECT_THAT(PlaceOf(slide), Near(Vector3(681.5 + 100.005, 70, 0), 0.01f));
  Advance(1.1);
  EXPECT_THAT(PlaceOf(slide), Near(Vector3(10, 70, 0)));

  slide->Anchor = AnchorType::Bottom;
  slide->MoveOut([this](auto) { Note("first"); }, false);
  Advance(0.2);
  // Replaces the move begun 0.2 seconds earlier, whose callback is then never heard. This one ends
  // at 2.2 + 0.5 = 2.7, and x stays 10 because the bottom anchor moves only y.
  slide->MoveOut([this](auto) { Note("second"); }, true);
  Advance(1);
  EXPECT_THAT(PlaceOf(slide), Near(Vector3(10, -484.005, 0), 0.01f));
  EXPECT_EQ(story, "second@2.7 ");
}

TEST_F(TweenEffects, ScriptsReadWhatScenesConfigure) {
  test::Lua lua;
  lua.Set("list", Make<ToLuaGameConfigList>(
                      R"("m_configList": [{"name": "a", "index": 1, "tweenTime": 2}, {"name": "a"}])"));
  lua.Set("array", Make<TweenConfigArray>(R"("m_configArray": [{"ease": 27}])"));
  lua.Set("step", Make<LuaSingleTweenConfigBase>(R"("m_particle": [{"m_soundKey": "pop"}])"));
  lua.Set("bridge", Make<TweenerEventDelegate>());
  // GetFromIndex counts from 0 and Lua's m_configList from 1, so both reach the second entry here;
  // the configured index field plays no part. Renaming through the result changes the list itself,
  // which leaves "a" to the first entry alone.
  lua.Run(R"(
    list:GetFromIndex(1).Name = "b"
    bridge.OnTweenerFinished:Add(function(sender) finished = sender end)
    bridge:OnPlayedFinished(step))");
  EXPECT_EQ(lua.Eval<float>("list:GetFromName('a').TweenTime"), 2);
  // Names must match in case, and a position outside the list gives nil instead of an error.
  EXPECT_EQ(
      lua.Text(
          "list.m_configList[2].name, list:GetFromName('A'), list:GetFromIndex(2), array:GetFromArray(-1)"),
      "b, nil, nil, nil");
  EXPECT_EQ(lua.Text("array:GetFromArray(0).ease == Ease.OutBack, finished.m_particle[1].m_soundKey"),
            "true, pop");
}

}  // namespace
}  // namespace playpen
