#include "support/engine_test.h"
#include "support/lua.h"
#include "support/touches.h"
#include "support/widget_ui.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/drag/follow_moving.h"
#include "toolkit/scene/drag/follow_touch.h"

namespace playpen {
namespace {

using test::Near;
using test::OnScreen;
using Followers = test::EngineTest;

TEST_F(Followers, LeanByWholeUnitsUpToTheCapAtAnyRate) {
  using Type = FollowTouch::Type;
  const struct {
    Type type;
    float rate;
    float distance;
    float shift;
  } cases[] = {
      {Type::Mul1st, 0.3f, 25, 2},    {Type::Mul1st, 0.3f, -9, 0},   {Type::Mul1st, 0.3f, -100, -5},
      {Type::Mul1st, 0.3f, 5000, 15}, {Type::Add1st, 0.3f, 25, 1},   {Type::Add1st, 0.3f, 100, 4},
      {Type::Mul1st, -0.5f, 100, 15}, {Type::Mul1st, -1, -100, -15}, {Type::Mul1st, 0, INFINITY, 15},
  };
  const auto eye = Spawn<FollowTouch>();
  for (const auto& [type, rate, distance, shift] : cases) {
    eye->m_type = type;
    eye->m_increment = rate;
    EXPECT_EQ(eye->Length1st(50, 50 + distance, true), shift) << rate << " " << distance;
  }
}

TEST_F(Followers, WatchTheFingerThatHoldsTheSender) {
  const auto root = InstantiateResource("Prefabs/UIRoot");
  const auto toy = test::AddBlock(root, engine::kWhite, {125, -9})->gameObject()->AddComponent<DragObject>();
  const auto head = GameObject::Create("Head", root->transform())->transform();
  head->SetLocalPosition({100, 0, 0});
  const auto eye = Spawn<FollowTouch>(head);
  const auto sleeper = Spawn<FollowTouch>(head);
  sleeper->gameObject()->SetActive(false);
  const auto control = Spawn<FollowTouchControl>();
  control->m_followArray = {eye->gameObject(), root, sleeper->gameObject()};
  test::Lua lua;
  lua.Set("toy", toy);
  lua.Set("control", control);
  lua.Run(R"(toy.OnTouchBegin:Add(function() control:Follow(toy, FollowTouch.TouchType.Begin) end)
             toy.OnMoving:Add(function() control:FollowGameObject(toy.gameObject, FollowTouch.TouchType.Moving) end)
             toy.OnGoBack:Add(function() control:RestoreAllFollowTouch() end))");
  const auto lean = [&] { return eye->transform()->localPosition(); };

  test::Press(OnScreen({125, -9}));
  EXPECT_LT(lean().x, 1);
  Advance(0.2);
  EXPECT_THAT(lean(), Near(Vector3(2, 0, 0)));
  test::Move(OnScreen({200, -100}));
  EXPECT_THAT(lean(), Near(Vector3(5, -5, 0)));
  control->Open = false;
  test::Move(OnScreen({0, 0}));
  EXPECT_THAT(lean(), Near(Vector3(5, -5, 0)));
  EXPECT_EQ(sleeper->transform()->localPosition(), Vector3());
  test::Release();
  Advance(0.6);
  EXPECT_THAT(lean(), Near(Vector3(0)));

  engine::DestroyImmediate(eye->gameObject());
  EXPECT_THAT(control->m_followArray, testing::ElementsAre(sleeper->gameObject()));
}

TEST_F(Followers, CopyALeadersMovementAxisByAxis) {
  const auto pair = InstantiateJson(R"({"children": [
      {"name": "Leader", "position": [5, 5, 5]},
      {"name": "Shadow", "position": [1, 1, 1], "components": [
          {"type": "FollowMoving01", "m_followObject": "#Leader", "m_followScale": [0.5, 0, 1],
           "m_maxPositionX": [3, -2]}]}]})");
  const auto leader = pair->transform()->Find("Leader");
  const auto shadow = pair->GetComponentInChildren<FollowMoving01>();
  leader->SetLocalPosition({15, 15, 15});
  Step();
  EXPECT_EQ(shadow->transform()->localPosition(), Vector3(6, 1, 11));
  shadow->m_maxX = true;
  Step();
  engine::DestroyImmediate(leader->gameObject());
  Step();
  EXPECT_EQ(shadow->transform()->localPosition(), Vector3(3, 1, 11));
}

}  // namespace
}  // namespace playpen
