/*
 * Runs one set of physics scenarios twice, with the 2D types of Flat and with the 3D types of
 * Spatial, then adds cases for a single dimension. A test places colliders, turns some into
 * bodies, attaches a Witness to record their messages, and advances the simulation before it
 * compares positions and message lists. The expected numbers follow from plain mechanics with a
 * gravity of 9.81 and shapes one unit wide before scaling.
 */
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using test::Near;
using testing::ElementsAre;

struct Flat {
  using Body = Rigidbody2D;
  using Box = BoxCollider2D;
  using Ball = CircleCollider2D;
  using Contact = Collision2D;
  // Appended to each message name in Witness, so "OnCollisionEnter" becomes "OnCollisionEnter2D".
  static constexpr const char* kSuffix = "2D";
};

struct Spatial {
  using Body = Rigidbody;
  using Box = BoxCollider;
  using Ball = SphereCollider;
  using Contact = Collision;
  static constexpr const char* kSuffix = "";
};

/// Notes the messages that its object gets, without immediate repeats.
template <class D>
class Witness : public Component {
 public:
  std::vector<std::string> seen;
  Ref<typename D::Contact> firstContact;
  // Runs after every message, repeats included. It lets a test act from inside the message call.
  Action onMessage;

  static void Describe(ClassBuilder<Witness>& type) {
    const auto on = [&](const char* message, auto method) {
      type.Method((std::string(message) + D::kSuffix).c_str(), method, kInternal);
    };
    using Contact = Ref<typename D::Contact>;
    // Later contacts do not replace the first, so a test can still read the impact speed after the
    // body has come to rest.
    on("OnCollisionEnter", [](Witness& self, Contact contact) {
      if (!self.firstContact) self.firstContact = contact;
      self.Note("hit " + contact->gameObject()->name());
    });
    on("OnCollisionStay", [](Witness& self) { self.Note("rest"); });
    on("OnCollisionExit",
       [](Witness& self, Contact contact) { self.Note("part " + contact->collider->name()); });
    // Trigger messages carry the other collider itself and collision messages a contact, which is
    // why the recorded words differ: "exit" for a trigger, "part" for a collision.
    on("OnTriggerEnter", [](Witness& self, Ref<ColliderBase> other) { self.Note("enter " + other->name()); });
    on("OnTriggerStay", [](Witness& self) { self.Note("stay"); });
    on("OnTriggerExit", [](Witness& self, Ref<ColliderBase> other) { self.Note("exit " + other->name()); });
  }

 private:
  void Note(const std::string& what) {
    // Stay messages may arrive on many steps. Folding equal neighbours gives "hit floor", "rest"
    // however many steps a body lies still.
    if (seen.empty() || seen.back() != what) seen.push_back(what);
    // Must stay the last statement, since the callback may destroy this very component.
    onMessage();
  }
};

// The tests reach these helpers through this->, because the base class depends on the type
// parameter and plain names would not be looked up in it.
template <class D>
class Bodies : public test::EngineTest {
 protected:
  using Body = typename D::Body;

  template <class Shape = typename D::Box>
  Ref<Shape> Place(const char* name, Vector3 position, Vector3 scale = Vector3(1),
                   Ref<Transform> parent = {}) {
    const Ref<Shape> collider = Spawn<Shape>(parent);
    collider->SetName(name);
    // Position and scale are local, so with a parent they are measured in the parent's units.
    collider->transform()->SetLocalPosition(position);
    collider->transform()->SetLocalScale(scale);
    return collider;
  }

  static Ref<Body> Animate(const Ref<Component>& on, RigidbodyType type = RigidbodyType::Dynamic) {
    const Ref<Body> body = on->gameObject()->AddComponent<Body>();
    body->bodyType = type;
    return body;
  }

  static Ref<Witness<D>> Watch(const Ref<Component>& on) {
    return on->gameObject()->AddComponent<Witness<D>>();
  }

  // Half of the height of 1 lies above the centre at -0.5, which puts the surface at y = 0. A unit
  // crate therefore rests at y = 0.5.
  Ref<typename D::Box> Floor() { return Place("floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

using Dimensions = testing::Types<Flat, Spatial>;
TYPED_TEST_SUITE(Bodies, Dimensions);

TYPED_TEST(Bodies, FallRestAndLeaveWithAMessageForEach) {
  const auto floor = this->Watch(this->Floor());
  const auto body = this->Animate(this->Place("crate", {0, 1.5f, 3}));
  const auto crate = this->Watch(body);
  // From 1.5 down to 0.5 is a fall of 1, which ends at the square root of 2 * 9.81 * 1, about 4.4.
  this->Advance(1.5);
  EXPECT_THAT(body->transform()->position(), Near(Vector3(0, 0.5f, 3), 0.02f));
  EXPECT_THAT(crate->seen, ElementsAre("hit floor", "rest"));
  ASSERT_TRUE(crate->firstContact);
  // The normal points towards the object that gets the message: up for the crate, down for the
  // floor. The relative velocity is positive for the falling crate, so it is the other side's
  // velocity minus its own.
  EXPECT_NEAR(crate->firstContact->normal.y, 1, 0.01);
  EXPECT_NEAR(floor->firstContact->normal.y, -1, 0.01);
  EXPECT_NEAR(crate->firstContact->point.y, 0, 0.05);
  EXPECT_NEAR(crate->firstContact->relativeVelocity.y, 4.4, 0.3);

  body->mass = 2;
  // An impulse of 10 on a mass of 2 gives a speed of 5. After half a second that is 0.5 + 2.5 -
  // 1.23, about 1.77.
  body->AddForce(Vector3(0, 10, 0), ForceMode::Impulse);
  this->Advance(0.5);
  EXPECT_NEAR(body->transform()->position().y, 0.5 + 5 * 0.5 - 9.81 * 0.25 / 2, 0.05);
  EXPECT_THAT(floor->seen, ElementsAre("hit crate", "rest", "part crate"));
}

TYPED_TEST(Bodies, FallAndRestInTinyAndInLargeUnits) {
  for (const float unit : {2.0f / 768, 1.0f}) {
    const auto root = GameObject::Create()->transform();
    root->SetLocalScale(Vector3(unit));
    this->Place("floor", {0, -310, 0}, {1000, 20, 1000}, root);
    const auto ball =
        this->Animate(this->template Place<typename TypeParam::Ball>("ball", {0, 300, 0}, Vector3(30), root));
    const auto crate = this->Animate(this->Place("crate", {200, 0, 0}, Vector3(40), root));
    // Gravity grows with the unit, so both passes fall at 9.81 * 300 local units per second
    // squared and land well within the second. The floor's top is at -310 + 10 = -300. The ball of
    // radius 15 stops at -285, the crate at -280.
    ball->gravityScale = crate->gravityScale = 300 * unit;
    this->Advance(1);
    EXPECT_NEAR(ball->transform()->localPosition().y, -285, 2);
    EXPECT_NEAR(crate->transform()->localPosition().y, -280, 2);
    // Destroyed at once, so that the next pass starts without these objects.
    DestroyImmediate(root->gameObject());
  }
}

TYPED_TEST(Bodies, ReportTriggersWhenDraggedByTheirTransform) {
  const auto zone = this->Place("zone", {0, 0, 0}, {1, 1, 0});
  zone->SetTrigger(true);
  const auto zoneSaw = this->Watch(zone);
  // A solid collider in the same place. The carrier must get no message from it, as neither it nor
  // the kinematic body is dynamic.
  this->Place("wall", {0, 0, 0});
  const auto carrier = this->Animate(GameObject::Create()->transform(), RigidbodyType::Kinematic);
  const auto toy = this->Place("toy", {5, 0, 0}, {1, 1, 0}, carrier->transform());
  const auto carrierSaw = this->Watch(carrier);
  // The toy hangs 5 to the right of the carrier, so it stands at 5, 1.1, 0.9, -1.1 and 0. Two
  // boxes of width 1 overlap below a distance of 1, which gives two separate visits.
  for (const float x : {0.0f, -3.9f, -4.1f, -6.1f, -5.0f}) {
    carrier->transform()->SetPosition({x, 0, 0});
    this->Advance(0.1);
    EXPECT_EQ(zoneSaw->seen.empty(), x > -4);
  }
  // Disabling a collider inside the zone must end the overlap with an exit on both sides.
  toy->SetEnabled(false);
  this->Advance(0.1);
  EXPECT_THAT(zoneSaw->seen, ElementsAre("enter toy", "stay", "exit toy", "enter toy", "stay", "exit toy"));
  EXPECT_THAT(carrierSaw->seen,
              ElementsAre("enter zone", "stay", "exit zone", "enter zone", "stay", "exit zone"));
}

TYPED_TEST(Bodies, MoveByTheirType) {
  const auto fixed = this->Animate(this->Place("fixed", {0, 5, 0}), RigidbodyType::Static);
  const auto pusher = this->Animate(this->Place("pusher", {0, 0, 0}), RigidbodyType::Kinematic);
  const auto puck = this->Animate(this->Place("puck", {1.5f, 0, 0}));
  puck->gravityScale = 0;
  fixed->SetVelocity(Vector3(1, 0, 0));
  pusher->SetVelocity(Vector3(2, 0, 0));
  // The static body ignores its velocity. The pusher covers 2 units, closes the gap of 0.5 and
  // shoves the puck ahead, whose centre must end at least 1 beyond the pusher's.
  this->Advance(1);
  EXPECT_THAT(fixed->transform()->position(), Near(Vector3(0, 5, 0)));
  EXPECT_THAT(pusher->transform()->position(), Near(Vector3(2, 0, 0)));
  EXPECT_GT(puck->transform()->position().x, 2.95);
  EXPECT_NEAR(puck->velocity().x, 2, 0.3);

  pusher->SetVelocity(Vector3());
  pusher->MovePosition(Vector3(-20, 1, 0));
  this->Advance(0.1);
  EXPECT_THAT(pusher->transform()->position(), Near(Vector3(-20, 1, 0)));
}

TYPED_TEST(Bodies, NoticeCollidersThatChangeUnderThem) {
  const auto floor = this->Floor();
  const auto body = this->Animate(this->Place("crate", {0, 0.5f, 0}));
  const auto saw = this->Watch(body);
  this->Advance(0.5);
  // At half size the crate must sink to 0.25, so the body has to notice a new scale while it
  // rests.
  body->transform()->SetLocalScale(Vector3(0.5f));
  this->Advance(1);
  EXPECT_NEAR(body->transform()->position().y, 0.25, 0.02);
  // The crate now falls through the floor's volume, and leaving that is what gives the final "exit
  // floor".
  floor->SetTrigger(true);
  this->Advance(1);
  EXPECT_LT(body->transform()->position().y, -2);
  EXPECT_EQ(saw->seen.back(), "exit floor");
}

TYPED_TEST(Bodies, MayBeDestroyedByTheirMessages) {
  const auto floor = this->Watch(this->Floor());
  for (const float x : {-2.0f, 2.0f}) {
    const auto saw = this->Watch(this->Animate(this->Place("crate", {x, 0.6f, 0})));
    // The crates go in the middle of their own message, while the floor uses Destroy and may hear
    // from both.
    saw->onMessage = [object = saw->gameObject()] { DestroyImmediate(object); };
  }
  floor->onMessage = [object = floor->gameObject()] { Destroy(object); };
  this->Advance(0.5);
  EXPECT_FALSE(FindObjectOfType<typename TypeParam::Body>());
}

TYPED_TEST(Bodies, SurviveAbsurdValues) {
  this->Floor();
  // Each value also serves as mass, negated drag or position. NaN reaches all of these, yet the
  // ordinary crate must keep a sane position.
  for (const float scale : {0.0f, 1e-6f, 1e5f, 1e30f, NAN}) {
    this->Animate(this->Place("box", {0, 1, 0}, Vector3(scale)))->mass = scale;
    this->Animate(this->Place("sliver", {3, 1, 0}, {1, scale, 1}))->drag = -scale;
    this->Animate(this->template Place<typename TypeParam::Ball>("ball", {scale, 1, 0}, Vector3(scale)));
  }
  const auto body = this->Animate(this->Place("crate", {-5, 1, 0}));
  body->gravityScale = INFINITY;
  EXPECT_THROW(body->SetVelocity(Vector3(NAN)), Error);
  this->Advance(0.3);
  EXPECT_TRUE(simulation::IsSane(body->transform()->position()));
}

using SpatialBodies = Bodies<Spatial>;

TEST_F(SpatialBodies, LandOnAMesh) {
  const auto ground = Place<MeshCollider>("ground", {}, Vector3(10));
  // The quad faces -z. Turning it by 90 degrees about x makes it face up, and the scale of 10 lets
  // it reach from -5 to 5.
  ground->SetSharedMesh(Mesh::quad());
  ground->transform()->SetEulerAngles({90, 0, 0});
  const auto ball = Animate(Place<SphereCollider>("ball", {1, 2, -2}));
  const auto saw = Watch(ball);
  Advance(1.5);
  EXPECT_THAT(ball->transform()->position(), Near(Vector3(1, 0.5f, -2), 0.02f));
  EXPECT_THAT(saw->seen, ElementsAre("hit ground", "rest"));
}

using FlatBodies = Bodies<Flat>;

TEST_F(FlatBodies, LandInAConcavePolygonAndOnAnEdge) {
  // The cup's inner bottom is at y = 0 and its rim at 3. If the hollow were filled in, the ball
  // would stop at 3.5 instead of 0.5.
  Place<PolygonCollider2D>("cup", {})->SetPaths(
      {{{-2, -1}, {2, -1}, {2, 3}, {1, 3}, {1, 0}, {-1, 0}, {-1, 3}, {-2, 3}}});
  // The first point is given twice, so one segment has no length and must do no harm.
  Place<EdgeCollider2D>("line", {10, 0, 0})->SetPoints({{-2, 0}, {-2, 0}, {0, 0}, {2, 0}});
  const auto inCup = Animate(Place<CircleCollider2D>("ball", {0, 4, 0}));
  const auto onLine = Animate(Place("crate", {10, 4, 0}, {-1, 1, 1}));
  // The half turn about y lies outside the plane of the simulation and must survive it, as must
  // the mirrored scale.
  onLine->transform()->SetEulerAngles({0, 180, 0});
  Advance(2);
  EXPECT_THAT(inCup->transform()->position(), Near(Vector3(0, 0.5f, 0), 0.02f));
  EXPECT_THAT(onLine->transform()->position(), Near(Vector3(10, 0.5f, 0), 0.02f));
  EXPECT_THAT(onLine->transform()->right(), Near(Vector3(-1, 0, 0), 0.02f));
}

TEST_F(FlatBodies, LeaveOutADegeneratePathAndSaySoOnce) {
  const auto polygon = Place<PolygonCollider2D>("shard", {0, 2, 0});
  // The first path is a straight line. It is left out of the shape but keeps its index, so
  // GetPath(2) is the first to fail. The triangle has its base at y = 0.
  polygon->SetPaths({{{0, 0}, {1, 1}, {2, 2}}, {{-1, 0}, {1, 0}, {0, 1}}});
  Animate(polygon);
  Floor();
  Advance(1.5);
  EXPECT_EQ(log.Count("\"shard\" has no area"), 1);
  EXPECT_NEAR(polygon->transform()->position().y, 0, 0.02);
  EXPECT_THROW(polygon->GetPath(2), Error);
}

TEST_F(FlatBodies, BounceByTheirMaterial) {
  Floor();
  const auto ball = Place<CircleCollider2D>("ball", {0, 2.5f, 0});
  ball->sharedMaterial = New<PhysicsMaterial2D>();
  ball->sharedMaterial->bounciness = 0.5f;
  const auto body = Animate(ball);
  const auto saw = Watch(ball);
  // Waits for the top of the first bounce. The ball drops by 2 and keeps half its speed, hence a
  // quarter of the height: 0.5 + 0.5 = 1.
  ASSERT_TRUE(StepUntil([&] { return saw->seen.size() >= 2 && body->velocity().y <= 0; }, 3));
  EXPECT_NEAR(ball->transform()->position().y, 1, 0.05);
}

TEST_F(FlatBodies, TurnTheShortWayForOneStep) {
  for (const auto type : {RigidbodyType::Dynamic, RigidbodyType::Kinematic}) {
    const auto body = Animate(Place("wheel", {static_cast<int>(type) * 5, 0, 0}), type);
    body->transform()->SetEulerAngles({0, 0, 350});
    // 380 is the same heading as 20, which is 30 degrees on from 350. Spin that outlasted the turn
    // would carry the wheel past it.
    body->MoveRotation(380);
    Advance(0.2);
    EXPECT_NEAR(body->transform()->eulerAngles().z, 20, 0.01);
  }
}

}  // namespace
}  // namespace engine
