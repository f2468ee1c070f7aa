/*
 * Puts simulated fingers on DragObjects and follows a hold from the press through the moves to the
 * release and the way back to the saved transform. Most tests use one object, toy, whose snapshot
 * is taken in SetUp; Listen attaches script handlers whose answers can take a stage over, and Seen
 * tells in which order the events came. Later tests pass a finger between objects, destroy objects
 * in the middle of an event, and drive the object from outside through GameUtils and GroupControl.
 * One test leaves the UI and drags a mesh in front of a camera.
 */
#include "toolkit/scene/drag/drag_object.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "support/engine_test.h"
#include "support/lua.h"
#include "support/touches.h"
#include "support/widget_ui.h"
#include "toolkit/scene/drag/group_control.h"
#include "toolkit/scene/game_utils/drag.h"

namespace playpen {
namespace {

using test::Near;
using test::OnScreen;

constexpr const char* kEvents[] = {"OnTouchBegin", "OnMoveBegin", "OnMoving", "OnMoveEnd",
                                   "OnTouchEnd",   "OnClick",     "OnGoBack"};
const Vector3 kHome(-200, 100, 0);

class Dragging : public test::EngineTest {
 protected:
  void SetUp() override {
    // Two pixels to a UI unit, so that the two cannot be confused.
    test::SetScreenSize(2048, 1536);
    root = InstantiateResource("Prefabs/UIRoot");
    toy = AddToy(kHome);
    widget = toy->GetComponent<engine::Widget>();
    widget->SetDepth(5);
    // Taken after the place and the depth are set, so home means kHome at depth 5 for the tests
    // that compare against the snapshot.
    toy->SaveTransform();
    lua.Set("toy", toy);
    lua.Run("seen = {}");
    Step();
  }

  Ref<DragObject> AddToy(Vector2 at) {
    return test::AddBlock(root, engine::kWhite, at)->gameObject()->AddComponent<DragObject>();
  }

  /// Has the script note the event, and give `answer`.
  void Listen(const std::string& event, const std::string& answer = "false") {
    // Repeats in a row are noted once, so a run of OnMoving events takes a single place in Seen().
    // The event name and the answer are pasted into the script as text, so the answer must be a
    // Lua expression.
    lua.Run(fmt::format(R"(toy.{0}:Add(function(sender)
                             assert(sender == toy)
                             if seen[#seen] ~= "{0}" then seen[#seen + 1] = "{0}" end
                             return {1}
                           end))",
                        event, answer));
  }

  std::string Seen() { return lua.Eval<std::string>("table.concat(seen, ' ')"); }
  Vector3 Place() const { return toy->transform()->localPosition(); }
  Vector3 Scale() const { return toy->transform()->localScale(); }

  // Leaves the finger down at the end, so that the caller decides how the hold finishes.
  void CarryTo(Vector2 to) {
    test::Press(OnScreen(kHome));
    test::Move(OnScreen((Vector2(kHome) + to) / 2.0f));
    test::Move(OnScreen(to));
  }

  Ref<GameObject> root;
  Ref<DragObject> toy;
  Ref<engine::Widget> widget;
  test::Lua lua;
};

TEST_F(Dragging, ATapLiftsTheObjectAndPutsItBack) {
  for (const char* event : kEvents) Listen(event);
  toy->TouchEffectRotationBy = {0, 0, -10};
  test::Press(OnScreen(kHome));
  Advance(0.15);
  EXPECT_THAT(Place(), Near(kHome + Vector3(0, 20, 0)));
  EXPECT_THAT(Scale(), Near(Vector3(1.05f, 1.05f, 1)));
  // A turn of -10 degrees reads back as 350.
  EXPECT_NEAR(toy->transform()->localEulerAngles().z, 350, 0.01);
  EXPECT_EQ(widget->depth(), 6);

  // Stops game time, so the way back below has to run without it.
  Time::SetTimeScale(0);
  test::Release();
  EXPECT_EQ(Seen(), "OnTouchBegin OnTouchEnd OnClick");
  Advance(0.25);
  // After 0.25 s IsGoback is already false, yet the depth is still the raised one. OnGoBack and
  // the old depth follow within the next 0.05 s.
  EXPECT_FALSE(toy->IsGoback());
  EXPECT_EQ(widget->depth(), 6);
  Advance(0.05);
  EXPECT_EQ(Seen(), "OnTouchBegin OnTouchEnd OnClick OnGoBack");
  EXPECT_EQ(toy->IsTransformDifferent2Saved(), 0);
  EXPECT_EQ(widget->depth(), 5);
}

TEST_F(Dragging, TheObjectKeepsItsGrabOffsetAndReportsStepsInUiUnits) {
  for (const char* event : kEvents) Listen(event);
  // This handler clears IsClicked during the move, and the release then raises no OnClick.
  lua.Run("toy.OnMoving:Add(function(sender, delta) step = delta; sender.IsClicked = false end)");
  // The finger lands 30 right of the centre and 10 above it, so with the finger at (130, -40) the
  // object is at (100, -50). The reported step is the way since the previous move, not since the
  // press.
  test::Press(OnScreen({-170, 110}));
  test::Move(OnScreen({0, 0}));
  test::Move(OnScreen({130, -40}));
  EXPECT_THAT(Place(), Near(Vector3(100, -50, 0), 0.01f));
  EXPECT_THAT(lua.Eval<Vector2>("step"), Near(Vector2(130, -40)));
  test::Release();
  Advance(0.3);
  EXPECT_EQ(Seen(), "OnTouchBegin OnMoveBegin OnMoving OnMoveEnd OnTouchEnd OnGoBack");
  EXPECT_THAT(Place(), Near(kHome));
}

TEST_F(Dragging, AReleaseThatIsTakenOverLeavesTheObjectWhereItIs) {
  // Answering true stops the release from sending the object home: it stays where it was dropped,
  // still enlarged and raised, and no OnGoBack follows.
  Listen("OnTouchEnd", "true");
  Listen("OnGoBack");
  CarryTo({0, 0});
  test::Release();
  Advance(0.5);
  EXPECT_EQ(Seen(), "OnTouchEnd");
  EXPECT_THAT(Place(), Near(Vector3(0), 0.01f));
  EXPECT_FLOAT_EQ(Scale().x, 1.05f);
  EXPECT_EQ(widget->depth(), 6);

  Listen("OnTouchBegin");
  // The second drag starts from the place where the object was left. It does raise OnGoBack, but
  // the object stays at 300 and keeps its lifted look.
  test::Drag(OnScreen({0, 0}), OnScreen({300, 0}));
  Advance(0.5);
  EXPECT_EQ(Seen(), "OnTouchEnd OnTouchBegin OnTouchEnd OnGoBack");
  EXPECT_THAT(Place(), Near(Vector3(300, 0, 0), 0.01f));
  EXPECT_FLOAT_EQ(Scale().x, 1.05f);
  EXPECT_EQ(widget->depth(), 6);
}

TEST_F(Dragging, SubscribersCanSuppressTheEffectAndVetoSteps) {
  // True from OnTouchBegin suppresses the lift, and true from OnMoving cancels the step, so the
  // object still matches its snapshot. OnMoveEnd comes all the same.
  Listen("OnTouchBegin", "true");
  Listen("OnMoving", "true");
  Listen("OnMoveEnd");
  CarryTo({0, 0});
  Advance(0.2);
  EXPECT_EQ(toy->IsTransformDifferent2Saved(), 0);
  test::Release();
  EXPECT_EQ(Seen(), "OnTouchBegin OnMoving OnMoveEnd");
}

TEST_F(Dragging, AFailingSubscriberDoesNotStrandTheObject) {
  // The error must end up in the log while the release carries on and takes the object home.
  lua.Run("toy.OnTouchEnd:Add(function() error('oops') end)");
  test::Drag(OnScreen(kHome), OnScreen({0, 0}));
  Advance(0.3);
  EXPECT_TRUE(log.Has("oops"));
  EXPECT_THAT(Place(), Near(kHome));
}

TEST_F(Dragging, ASmoothDragTrailsItsScaledTarget) {
  lua.Run("toy.IsSmoothMove = true; toy.NoTouchEffect = true; toy.OnDragDeltaScale2D = Vector2(0, 2)");
  // The finger's way is divided by this scale, and a zero is therefore stored as a tiny number.
  EXPECT_EQ(toy->OnDragDeltaScale2D(), Vector2(0.0000001f, 2));
  toy->SetOnDragDeltaScale2D({1, 2});
  // The finger goes 200 right and 200 down. Divided by (1, 2) that is 200 and 100, so the target
  // is (0, 0), which the object reaches only after a short delay.
  CarryTo({0, -100});
  EXPECT_LT(Place().x, -50);
  Advance(0.15);
  EXPECT_THAT(Place(), Near(Vector3(0, 0, 0), 0.01f));
}

TEST_F(Dragging, CaughtOnItsWayBackItKeepsItsHome) {
  Listen("OnGoBack");
  test::Drag(OnScreen(kHome), OnScreen({300, 100}));
  Advance(0.1);
  const Vector3 caughtAt = Place();
  // Catching the object raises OnGoBack at once, although it is not home, and stops it where it
  // is. Its depth stays raised because the hold goes on.
  test::Press(OnScreen(caughtAt));
  EXPECT_EQ(Seen(), "OnGoBack");
  Advance(0.2);
  EXPECT_THAT(Place(), Near(caughtAt));
  EXPECT_EQ(widget->depth(), 6);

  // With this set, a press during the way back is ignored. Ending at kHome with depth 5 shows that
  // the catch did not replace the saved transform.
  toy->PreventTouchWhenGoBack = true;
  test::Release();
  test::Press(OnScreen(Place()));
  EXPECT_FALSE(toy->IsTouched());
  Advance(0.3);
  EXPECT_THAT(Place(), Near(kHome));
  EXPECT_EQ(widget->depth(), 5);
}

TEST_F(Dragging, TwoFingersCarryTwoObjects) {
  const auto other = AddToy({200, 100});
  test::Press(OnScreen(kHome), 0);
  test::Press(OnScreen({200, 100}), 1);
  test::Move(OnScreen({-200, -200}), 0);
  test::Move(OnScreen({300, -100}), 1);
  // Lifting finger 0 sends back the object it held and must leave the one under finger 1 alone.
  test::Release(0);
  Advance(0.3);
  EXPECT_THAT(Place(), Near(kHome));
  EXPECT_EQ(other->TouchID(), 1);
  EXPECT_THAT(other->transform()->localPosition(), Near(Vector3(300, -100, 0), 0.01f));
}

TEST_F(Dragging, ASecondFingerCannotMoveItButEndsTheHold) {
  Listen("OnClick");
  CarryTo({0, 0});
  test::Press(OnScreen({10, 10}), 1);
  test::Move(OnScreen({40, 40}), 1);
  EXPECT_EQ(toy->TouchID(), 0);
  EXPECT_THAT(Place(), Near(Vector3(0), 0.01f));
  // The second finger could not move the object, but lifting it ends the hold of finger 0 as well.
  // What finger 0 does afterwards has no effect, and no click is reported.
  test::Release(1);
  EXPECT_FALSE(toy->IsTouched());
  test::Move(OnScreen({100, 0}), 0);
  test::Release(0);
  Advance(0.3);
  EXPECT_THAT(Place(), Near(kHome));
  EXPECT_EQ(widget->depth(), 5);
  EXPECT_EQ(Seen(), "");
}

TEST_F(Dragging, AFingerCanBeHandedToANewObject) {
  // The first move hands the finger over in the middle of its own event. The copy is at -200 while
  // the finger is at -170, so it stays 30 behind and reaches 0 when the finger is at 30.
  lua.Run(R"(toy.OnMoveBegin:Add(function()
               finger = toy:RemoveEventFocus()
               copy = Object.Instantiate(toy.gameObject, toy.transform.parent):GetComponent(DragObject)
               copy:OccupyEventFocus()
             end))");
  test::Press(OnScreen(kHome), 3);
  test::Move(OnScreen({-170, 100}), 3);
  test::Move(OnScreen({30, 100}), 3);
  const auto copy = lua.Eval<Ref<DragObject>>("copy");
  EXPECT_NEAR(copy->transform()->localPosition().x, 0, 0.01);
  EXPECT_FLOAT_EQ(Place().x, kHome.x);

  // The handler has to go first, or the next move could hand the finger over again. The toy takes
  // the finger at 30 while it stands at -200, so 100 more to the right bring it to -100.
  lua.Run("copy:RemoveEventFocus(); toy.OnMoveBegin = nil; toy:OccupyEventFocus(finger)");
  test::Move(OnScreen({130, 100}), 3);
  EXPECT_NEAR(copy->transform()->localPosition().x, 0, 0.01);
  EXPECT_NEAR(Place().x, -100, 0.01);
}

TEST_F(Dragging, ASubscriberMayEndAnythingInAnyEvent) {
  // Four ways to end things: destroy the object later, destroy it at once, destroy just the
  // component, or dispose the script environment whose handler is still running. Each is tried in
  // each of the seven events.
  const std::function<void(Ref<DragObject>, test::Lua&)> endings[] = {
      [](auto drag, auto&) { Destroy(drag->gameObject()); },
      [](auto drag, auto&) { engine::DestroyImmediate(drag->gameObject()); },
      [](auto drag, auto&) { engine::DestroyImmediate(drag); },
      [](auto, auto& script) { script.env->Dispose(); },
  };
  for (const char* event : kEvents) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(event);
      const auto victim = AddToy({200, -200});
      // Held apart from victim, because the third ending removes the component and leaves the
      // object behind for the cleanup below.
      const auto object = victim->gameObject();
      test::Lua script;
      int calls = 0;
      script.Set("victim", victim);
      script.Set("finish", Action([&] {
                   // An event can come more than once in the two drags, so the ending runs on the
                   // first call alone.
                   if (calls++ == 0) ending(victim, script);
                 }));
      script.Run(fmt::format("victim.{}:Add(function() finish() end)", event));
      // The second drag catches the object on its way back.
      test::Drag(OnScreen({200, -200}), OnScreen({230, -200}), 2);
      test::Drag(OnScreen({210, -200}), OnScreen({240, -200}), 2);
      Advance(0.35);
      EXPECT_GE(calls, 1);
      // Where the component outlives the ending, as when just the script is disposed, it still has
      // to find its way home.
      if (victim) {
        EXPECT_THAT(victim->transform()->localPosition(), Near(Vector3(200, -200, 0)));
      }
      engine::DestroyImmediate(object);
    }
  }
}

TEST_F(Dragging, RemovalSlidesFadesAndDestroys) {
  toy->RemoveSelf({0, 60, 0});
  // An object on its way out takes no new touch, and it goes on sliding and fading.
  test::Press(OnScreen(kHome));
  EXPECT_FALSE(toy->IsTouched());
  Step(8);
  EXPECT_THAT(Place(), Near(kHome + Vector3(0, 30, 0), 0.01f));
  EXPECT_LT(widget->alpha(), 0.6);
  Advance(0.2);
  EXPECT_FALSE(toy);
}

TEST_F(Dragging, ADelayedReleaseRaisesItsEventTwiceUnlessDisabled) {
  lua.Run("ends = 0; toy.OnTouchEnd:Add(function() ends = ends + 1; return true end)");
  // The enabled object raises OnTouchEnd twice for one call and the disabled one once, which makes
  // three, while each call logs SetPressFalse once.
  lua.Run("toy:DelayPressFlase(); toy.enabled = false; toy:DelayPressFlase()");
  EXPECT_EQ(lua.Eval<int>("ends"), 3);
  EXPECT_EQ(log.Count("SetPressFalse"), 2);
}

TEST_F(Dragging, AReleaseFromOutsideCanRestoreTheFirstSnapshotForGood) {
  // The object is picked up away from its saved place, so a return to zero difference shows that
  // the release goes back to the snapshot from SetUp and not to where the finger took hold. Later
  // moves of the finger change nothing, and the collider stays off.
  toy->transform()->SetLocalPosition({100, 100, 0});
  test::Press(OnScreen({100, 100}));
  test::Move(OnScreen({0, 0}));
  lua.Run("GameUtils.SetPressFalse(toy.gameObject, true, true)");
  EXPECT_EQ(toy->IsTransformDifferent2Saved(), 0);
  test::Move(OnScreen({50, 0}));
  Advance(0.5);
  EXPECT_EQ(toy->IsTransformDifferent2Saved(), 0);
  EXPECT_EQ(widget->depth(), 5);
  EXPECT_FALSE(toy->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(Dragging, IsSwitchedForChildrenAndAtMostGrandchildren) {
  const auto grandchild = AddToy({});
  const auto greatGrandchild = AddToy({});
  grandchild->transform()->SetParent(toy->transform());
  greatGrandchild->transform()->SetParent(grandchild->transform());
  CarryTo({-300, -300});
  // With the other flags false, just the direct child is switched off, which also ends its hold.
  // The second call, with both flags true, takes the child home and reaches its children, but not
  // theirs.
  GameUtils::SetChildDragEnable(root, false, false, false);
  EXPECT_FALSE(toy->enabled() || toy->IsTouched() || toy->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(grandchild->enabled());
  GameUtils::SetChildDragEnable(root, false, true, true);
  EXPECT_THAT(Place(), Near(kHome));
  EXPECT_FALSE(grandchild->enabled());
  EXPECT_TRUE(greatGrandchild->enabled());
}

TEST_F(Dragging, AGroupReleasesOnlyItsHeldMembersAndForgetsDeadOnes) {
  const auto group = Spawn<GroupControl>();
  const auto idle = AddToy({200, 0});
  const auto doomed = AddToy({400, 0});
  idle->OnTouchEnd = [](auto) { return ADD_FAILURE(), false; };
  // Destroys another member while the group is going through its members. The idle one must not be
  // released at all, since its handler reports a failure.
  toy->OnTouchEnd = [&](auto) { return engine::DestroyImmediate(doomed->gameObject()), false; };
  group->m_array = {idle->gameObject()->AddComponent<GroupControlAdapter>()};
  for (const auto& member : {toy, doomed}) {
    member->gameObject()->AddComponent<GroupControlAdapter>();
    group->AddGameObject2Array(member->gameObject());
  }
  // The root has no GroupControlAdapter and does not become a member: idle, toy and doomed make
  // three, and two are left once doomed is gone.
  group->AddGameObject2Array(root);
  CarryTo({0, 0});
  group->SetPressFalse();
  Advance(0.3);
  EXPECT_THAT(Place(), Near(kHome));
  EXPECT_EQ(group->m_array.size(), 2u);
  engine::DestroyImmediate(idle->gameObject());
  EXPECT_EQ(group->m_array.size(), 1u);
}

TEST_F(Dragging, InTheWorldFollowsTheFingerOverDragSurfaces) {
  const auto camera = Spawn<engine::Camera>();
  camera->gameObject()->SetTag("MainCamera");
  camera->SetCullingMask(1);
  camera->transform()->SetPosition({0, 0, -10});
  const auto surface = Spawn<engine::BoxCollider>();
  surface->SetName("DragObjectCollider");
  surface->SetSize({16, 16, 0});
  surface->transform()->SetPosition({0, 0, 10});
  const auto filter = Spawn<engine::MeshFilter>();
  filter->SetSharedMesh(engine::Mesh::quad());
  const auto ball = filter->gameObject()->AddComponent<DragObject>();
  ball->NoTouchEffect = true;
  EXPECT_TRUE(ball->GetComponent<engine::MeshCollider>()->isTrigger());
  // Starts from a value that no hit gives here, so a handler that was not called would show up.
  Vector3 pressedAt(9);
  ball->OnTouchBegin = [&](auto) { return pressedAt = ball->CalcHitPosInWorld(), false; };
  const auto over = [&](float x, float y) { return Vector2(camera->WorldToScreenPoint({x, y, 0})); };

  test::Press(over(0, 0));
  EXPECT_THAT(pressedAt, Near(Vector3(0)));
  test::Move(over(0.3f, 0));
  test::Move(over(2.3f, -1));
  // The ball stays 0.3 behind the finger: the first short move to 0.3 begins the drag and is not
  // made up for.
  EXPECT_THAT(ball->transform()->position(), Near(Vector3(2, -1, 0), 0.01f));
  // The surface is twice as far from the camera as the ball, so x = 6 here becomes 12 there,
  // outside its half width of 8. With nothing hit, the ball stays put.
  test::Move(over(6, -1));
  EXPECT_THAT(ball->transform()->position(), Near(Vector3(2, -1, 0), 0.01f)) << "beyond the surface";

  // The surface was found by its name so far; from here on its layer has to be enough.
  surface->SetName("Table");
  surface->gameObject()->SetLayer(engine::Layers::NameToLayer("DragObjectCollider"));
  ball->IsSmoothMove = true;
  // Smooth movement is switched on in the middle of a drag, so it is first given the ball's
  // present place to start from.
  ball->SetRealPos(ball->transform()->position());
  test::Move(over(2.3f, 1));
  Advance(0.15);
  EXPECT_THAT(ball->transform()->position(), Near(Vector3(2, 1, 0), 0.01f));
  test::Release();
  Advance(0.3);
  // No snapshot was saved by hand here, and the ball still returns to where it was before the
  // press.
  EXPECT_THAT(ball->transform()->position(), Near(Vector3(0)));
}

TEST_F(Dragging, ASnapshotIsRestoredStepByStep) {
  const auto child = test::AddBlock(toy->gameObject(), engine::kWhite);
  EXPECT_EQ(toy->GetSavedDepth(child->gameObject()), TransformUtil::s_depthErr);
  toy->SetSavedDepth(child->gameObject(), 40);
  toy->transform()->SetLocalPosition({});
  toy->transform()->SetLocalScale(Vector3(2));
  EXPECT_EQ(toy->IsTransformDifferent2Saved(), 6);
  toy->transform()->SetLocalEulerAngles({0, 0, 30});
  // Two stages of 5 s each, so the scaling is still running when the restore starts and must not
  // get in its way.
  toy->ScaleAnimationFromSave(Vector3(3), Vector3(4), 5, 5, false);

  bool finished = false;
  toy->RestoreSavedTransform(0.5f, true, true, [&] { finished = true; });
  // The depth is put back at once, without waiting for the timed steps.
  EXPECT_EQ(child->depth(), 40);
  // One part of the transform is restored in each 0.5 s, and the code changes with what still
  // differs until it is 0. The callback must wait for the last step.
  for (const int code : {8, 3, 0}) {
    EXPECT_FALSE(finished);
    Advance(0.5);
    EXPECT_EQ(toy->IsTransformDifferent2Saved(), code);
  }
  EXPECT_TRUE(finished);

  toy->SaveScale({2, 1, 1});
  // With the last argument true the factors multiply the saved scale: (2, 1, 1) times 3 is (6, 3,
  // 3) after the first 0.1 s, and times 0.5 it is (1, 0.5, 0.5) after the second.
  toy->ScaleAnimationFromSave(Vector3(3), Vector3(0.5f), 0.1f, 0.1f, true);
  Advance(0.1);
  EXPECT_THAT(Scale(), Near(Vector3(6, 3, 3)));
  Advance(0.1);
  EXPECT_THAT(Scale(), Near(Vector3(1, 0.5f, 0.5f)));
}

}  // namespace
}  // namespace playpen
