/*
 * Plays finger and circle hints from clips of one second and checks when they show, where they
 * stand and which events they raise. Event handlers write a word with the time into the shared
 * story, so one string comparison covers the events, their order and their times.
 */
#include "effect_test.h"
#include "engine/widgets/sprite_widget.h"
#include "support/lua.h"
#include "toolkit/effects/hints/circle_tip.h"
#include "toolkit/effects/hints/finger_tip.h"

namespace playpen {
namespace {

using test::Near;

class Hints : public EffectTest {
 protected:
  Ref<FingerTip> Finger(const std::string& fields) {
    const auto tip =
        Make<FingerTip>(fields, PlayerOf({"HandClick", "HandMove", "Other"}),
                        std::string(R"("position": [1, 2], "scale": [2, 2, 2], )") + kHand, stage);
    tip->OnBeforePlaySetting.Add([this](auto, std::string) { Note("set"); });
    tip->OnBeforePlay.Add([this](auto, std::string clip) { Note("+" + clip); });
    tip->OnPlayFinish.Add([this](auto, std::string clip) { Note("-" + clip); });
    tip->OnAllPlayFinish.Add([this](auto, std::string clip) { Note("all:" + clip); });
    return tip;
  }

  /// An object that lies at that x of the stage.
  Ref<GameObject> Mark(float x) {
    const auto mark = GameObject::Create("Mark");
    mark->transform()->SetPosition(stage->TransformPoint({x, 0, 0}));
    return mark;
  }

  static bool IsShown(const Ref<Component>& hint) { return hint->transform()->localScale() != Vector3(); }

  // Its offset and its scale of 2 make places on the stage differ from places in the world:
  // Mark(10) lies at world x = 500 + 2 x 10 = 520.
  Ref<Transform> stage = InstantiateJson(R"({"position": [500, 0], "scale": [2, 2, 2]})")->transform();
};

TEST_F(Hints, ASingleClipShowsAfterEachIdleInterval) {
  const auto tip = Finger(R"("m_aniName": "HandClick", "m_moveToTipsObjectPlay": true)");
  tip->m_tipsObjectList = {Mark(10), Mark(20)};
  // A draw of 0.9 among two marks picks the second, at x = 20.
  FixDice(0.9);
  Advance(2.9);
  EXPECT_FALSE(IsShown(tip));
  Advance(0.5);
  EXPECT_EQ(tip->transform()->localScale(), Vector3(2));
  EXPECT_THAT(PlaceOf(tip), Near(Vector3(20, 0, 0)));
  Advance(1);
  EXPECT_FALSE(IsShown(tip));
  EXPECT_EQ(PlaceOf(tip), Vector3(1, 2, 0));
  Advance(3);
  EXPECT_EQ(story, "set@3.0 +HandClick@3.0 -HandClick@4.0 set@7.0 +HandClick@7.0 ");

  tip->Stop(true, true);
  Advance(9);
  EXPECT_FALSE(IsShown(tip));
}

TEST_F(Hints, OnlyTheHandClipsReportTheirEndsAndSomeHintsPlayNothing) {
  const auto other = Finger(R"("m_aniName": "Other")");
  const auto random = Finger(R"("m_grounpType": "RandomGroup", "m_nameList": ["HandClick"])");
  EXPECT_FALSE(Finger("")->m_updateOpen);
  EXPECT_FALSE(Finger(R"("m_grounpType": "SequeneGroup", "m_aniName": "HandClick")")->m_updateOpen);
  Advance(5);
  // Four hints share this story. "Other" starts but reports no end though its second is over, and
  // the random group gets as far as its setting event without playing.
  EXPECT_EQ(story, "set@3.0 +Other@3.0 set@3.0 ");
  EXPECT_TRUE(IsShown(other));
  EXPECT_FALSE(IsShown(random));
}

TEST_F(Hints, ASequenceMovesAfterEachClip) {
  const auto tip = Finger(R"("m_grounpType": "SequeneGroup", "m_nameList": ["HandClick", "HandMove"],
      "m_moveList": [{"clipName": "HandClick", "time": 1, "ease": "Linear"}])");
  tip->m_fromList = {Mark(10)};
  tip->SetMoveToObject(Mark(70), 0);
  tip->SetMoveToObject(Mark(0), 1);
  // Starts the sequence at once, at 0.0. The first clip ends at 1.0, the linear move from 10 to 70
  // is half done at 1.5, and the second clip runs from 2.0 to 3.0.
  tip->ActiveUpdate(false, true);
  Advance(1.5);
  EXPECT_THAT(PlaceOf(tip), Near(Vector3(40, 0, 0)));
  Advance(2);
  EXPECT_EQ(story, "set@0.0 +HandClick@0.0 -HandClick@1.0 -HandMove@3.0 ");
  EXPECT_EQ(PlaceOf(tip), Vector3(1, 2, 0));
  EXPECT_FALSE(IsShown(tip));
}

TEST_F(Hints, APlayListMovesFadesAndGoesOnToItsEnd) {
  const auto tip =
      Finger(R"("m_grounpType": "PlayList", "m_interval": 0.5, "m_autoStartNextUpdate": false, "m_moveList": [
      {"clipName": "HandClick", "finishTime": 1, "finishEase": "Linear", "fadeOutHandTime": 0.5},
      {"clipName": "HandMove", "time": 1}, {"clipName": "Other"}])");
  test::Lua lua;
  lua.Set("tip", tip);
  lua.Set("marks", std::vector{Mark(10), Mark(70), Mark(200)});
  // The script's list counts from 1, while SetFinishObject and SetMoveToObject count from 0, so
  // the first two statements concern the same entry.
  lua.Run(
      "tip.m_moveList[1].go = marks[1]; tip:SetFinishObject(marks[2], 0); tip:SetMoveToObject(marks[3], 1)");
  // The first clip runs from 0.5 to 1.5, the move from 10 to 70 until 2.5, the fade until 3.0, the
  // move to 200 until 4.0 and the second clip until 5.0. At 2.0 the hand is therefore near 40.
  Advance(2);
  EXPECT_NEAR(PlaceOf(tip).x, 40, 1.1);
  Advance(2.5);
  EXPECT_THAT(PlaceOf(tip), Near(Vector3(200, 0, 0)));
  EXPECT_EQ(tip->GetComponentInChildren<engine::SpriteWidget>()->alpha(), 0);
  Advance(3);
  EXPECT_EQ(story, "set@0.5 +HandClick@0.5 -HandClick@1.5 all:HandMove@5.0 -HandMove@5.0 ");
  EXPECT_FALSE(IsShown(tip));
}

TEST_F(Hints, CanPlayWeighsTheTipObjectsAndTheDrag) {
  const auto tip = Finger(R"("m_useTipsObject": true, "m_isDrag": true)");
  const auto mark = Mark(0);
  tip->m_tipsObjectList = {mark};
  EXPECT_FALSE(tip->CanPlay());
  tip->m_dragTips = true;
  EXPECT_TRUE(tip->CanPlay());
  tip->RemoveTipsObject(mark);
  EXPECT_FALSE(tip->CanPlay());
}

TEST_F(Hints, ACircleShowsOnATipAndMayStayThere) {
  const auto circle = Make<CircleTip>(R"("m_moveToTipsObjectPlay": true, "m_autoMoveSavePosition": false)",
                                      PlayerOf({"CircleTip"}), kHand, stage);
  circle->m_tipsObjectList = {Mark(30)};
  circle->OnPlayFinish.Add([this](auto, std::string clip) { Note(clip); });
  Advance(3.5);
  EXPECT_TRUE(IsShown(circle));
  Advance(5);
  EXPECT_EQ(story, "CircleTip@4.0 CircleTip@8.0 ");
  EXPECT_FALSE(IsShown(circle));
  circle->Stop(true, true);
  // With m_autoMoveSavePosition off the circle stays on the mark, whereas the finger in the tests
  // above goes back to (1, 2).
  EXPECT_THAT(PlaceOf(circle), Near(Vector3(30, 0, 0)));
}

}  // namespace
}  // namespace playpen
