/*
 * Runs the flat world on Box2D, at four times the scene's size: lengths and velocities are scaled
 * by `ToBox` on the way in and by `FromBox` on the way out. Parts become fixtures that carry their
 * collider's id, from which the two sides of a touch are named. A step is cut into substeps with
 * contacts read after each, and triggers are searched for once at the end, at the bodies' final
 * places.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/simulation/simulation.h"

namespace engine::simulation {
namespace {

// Box2D keeps shapes 0.015 of its units apart, which shows in a scene that is a few units high.
constexpr float kMagnification = 4;

// Box2D limits how far a body goes in a step, so fast bodies get more and shorter steps.
constexpr float kSubstepTravel = b2_maxTranslation * 0.75f;
constexpr float kFewestSubsteps = 2;
constexpr float kMostSubsteps = 200;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

/// In Box2D's units. It aborts on shapes much finer than this.
constexpr float kFinestDetail = 0.003f;

/// In world units a second; slower impacts do not bounce, so that bodies come to rest.
constexpr float kSlowestBounce = 1;

// `PolygonShape` writes corners straight into Box2D's fixed array, so a larger piece would run
// past its end.
static_assert(geometry::kMaxPieceCorners <= b2_maxPolygonVertices);

b2Vec2 ToBox(Vector2 point) {
  return {point.x * kMagnification, point.y * kMagnification};
}

Vector3 FromBox(b2Vec2 point) {
  return Vector3(point.x, point.y, 0) / kMagnification;
}

bool AllSane(const std::vector<Vector2>& points) {
  return std::all_of(points.begin(), points.end(), [](Vector2 point) { return IsSane(Vector3(point, 0)); });
}

b2BodyType TypeOf(Kind kind) {
  if (kind == Kind::Dynamic) return b2_dynamicBody;
  return kind == Kind::Kinematic ? b2_kinematicBody : b2_staticBody;
}

/// Filled in by hand: `b2PolygonShape::Set` welds close corners, and aborts when too few are left.
b2PolygonShape PolygonShape(const geometry::Polygon& convex) {
  b2PolygonShape shape;
  shape.m_count = static_cast<int>(convex.size());
  for (size_t i = 0; i < convex.size(); ++i) {
    // For corners that run counter-clockwise, (y, -x) of an edge points outwards: a bottom edge
    // (1, 0) gets (0, -1). Two equal neighbours would make the normal NaN.
    const Vector2 edge = glm::normalize(convex[(i + 1) % convex.size()] - convex[i]);
    shape.m_vertices[i] = ToBox(convex[i]);
    shape.m_normals[i] = {edge.y, -edge.x};
    shape.m_centroid += (1.0f / shape.m_count) * shape.m_vertices[i];
  }
  return shape;
}

class Body2D final : public Body {
 public:
  explicit Body2D(b2World& world) {
    const b2BodyDef definition;
    m_body = world.CreateBody(&definition);
  }

  ~Body2D() override { m_body->GetWorld()->DestroyBody(m_body); }

  void Rebuild(const Build& build, const std::vector<Part>& parts) override {
    // Box2D alters velocities below: a static type clears them, and a shifted centre of mass adds
    // the spin's share.
    const Motion before = motion();
    while (b2Fixture* fixture = m_body->GetFixtureList()) m_body->DestroyFixture(fixture);
    m_body->SetType(TypeOf(build.kind));
    m_body->SetFixedRotation(build.freezeRotation);
    for (const Part& part : parts) {
      std::visit([&](const auto& shape) { Add(part, shape); }, part.shape);
    }
    // Comes after the calls above, since removing fixtures or changing the type or the fixed
    // rotation resets the mass.
    if (build.kind == Kind::Dynamic) SpreadMass(build.mass);
    SetMotion(before);
  }

  Pose pose() const override { return {FromBox(m_body->GetPosition()), RotationAboutZ(m_body->GetAngle())}; }

  void Teleport(const Pose& pose) override {
    m_body->SetTransform(ToBox(pose.position), AngleAboutZ(pose.rotation));
  }

  Motion motion() const override {
    return {FromBox(m_body->GetLinearVelocity()), {0, 0, m_body->GetAngularVelocity()}};
  }

  void SetMotion(const Motion& motion) override {
    m_body->SetLinearVelocity(ToBox(motion.velocity));
    m_body->SetAngularVelocity(motion.spin.z);
  }

  void Apply(const Influences& influences) override {
    m_body->SetLinearDamping(influences.drag);
    m_body->SetAngularDamping(influences.angularDrag);
    m_body->ApplyForceToCenter(m_body->GetMass() * ToBox(influences.acceleration), true);
    // Inertia grows with the square of length, so the torque needs 4 * 4 = 16 to turn the body as
    // fast as at the scene's scale.
    m_body->ApplyTorque(influences.torque.z * kMagnification * kMagnification, true);
  }

 private:
  // Box2D clones the shape, so callers may pass one from their stack. Density stays 0 here, as
  // `SpreadMass` sets the mass of the whole body.
  void AddFixture(const Part& part, const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.isSensor = part.isTrigger;
    definition.friction = part.friction;
    definition.restitution = part.bounciness;
    definition.restitutionThreshold = kSlowestBounce * kMagnification;
    definition.userData.pointer = part.collider;
    m_body->CreateFixture(&definition);
  }

  // Chosen for shapes without an overload below, which therefore get no fixture; `std::visit`
  // needs a match for each kind.
  template <class Shape3D>
  void Add(const Part&, const Shape3D&) {}

  void Add(const Part& part, const geometry::Circle& circle) {
    b2CircleShape shape;
    shape.m_p = ToBox(circle.center);
    shape.m_radius = circle.radius * kMagnification;
    // The radius travels as z to be checked along with the centre. At 0.003 / 4 = 0.00075 world
    // units or less the circle is left out.
    if (IsSane(Vector3(circle.center, circle.radius)) && shape.m_radius > kFinestDetail)
      AddFixture(part, shape);
  }

  void Add(const Part& part, const geometry::Region& region) {
    for (const geometry::Polygon& piece : region.pieces) {
      if (!AllSane(piece)) continue;
      const geometry::Polygon convex = geometry::Simplified(piece, kFinestDetail / kMagnification);
      if (!convex.empty()) AddFixture(part, PolygonShape(convex));
    }
  }

  void Add(const Part& part, const geometry::Chain& chain) {
    if (chain.points.empty() || !AllSane(chain.points)) return;
    b2Vec2 start = ToBox(chain.points.front());
    for (const Vector2& point : chain.points) {
      const b2Vec2 end = ToBox(point);
      // `start` stays put when a point is too near, so short steps add up: points 0.0005 world
      // units apart lie 0.002 Box2D units from `start`, then 0.004, which makes an edge.
      if (b2Distance(start, end) <= kFinestDetail) continue;
      b2EdgeShape shape;
      shape.SetTwoSided(start, end);
      AddFixture(part, shape);
      start = end;
    }
  }

  /// Gives the body its mass, spread evenly over the area of its solid fixtures.
  void SpreadMass(float mass) {
    double area = 0;
    double inertia = 0;
    glm::dvec2 moment(0);
    for (const b2Fixture* fixture = m_body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      if (fixture->IsSensor()) continue;
      b2MassData share;
      // At density 1 the mass is the area, and `I` is taken about the body's origin. Edges have no
      // area and add nothing.
      fixture->GetShape()->ComputeMass(&share, 1);
      area += share.mass;
      inertia += share.I;
      moment += glm::dvec2(share.center.x, share.center.y) * static_cast<double>(share.mass);
    }
    const Vector2 center = area > 0 ? Vector2(moment / area) : Vector2(0);
    // The squared radius of gyration. A circle of radius 0.5 at the origin has 2 * 2 / 2 = 2, so a
    // mass of 3 gives an inertia of 6. Without any area, the mass counts as lying one world unit
    // out.
    const float gyration = area > 0 ? static_cast<float>(inertia / area) : kMagnification * kMagnification;
    // Box2D takes the centre's share off again, and aborts if rounding leaves nothing.
    constexpr float kHeadroom = 1.001f;
    const float least = glm::dot(center, center) * kHeadroom + kFinestDetail * kFinestDetail;
    const b2MassData data{mass, {center.x, center.y}, mass * std::max(gyration, least)};
    m_body->SetMassData(&data);
  }

  b2Body* m_body;
};

Id ColliderOf(b2Fixture* fixture) {
  return fixture->GetUserData().pointer;
}

/// Finds the triggers around one fixture. Box2D's own sensors need a dynamic body on one side.
class TriggerSearch final : public b2QueryCallback {
 public:
  TriggerSearch(b2Fixture* fixture, std::vector<Touch>& touches) : m_fixture(fixture), m_touches(touches) {}

  bool ReportFixture(b2Fixture* other) override {
    const b2Body* body = m_fixture->GetBody();
    if (other->GetBody() == body || !(other->IsSensor() || m_fixture->IsSensor())) return true;
    // The query compares bounding boxes, so the shapes themselves still have to be tested. Index 0
    // is enough: circles, polygons and edges have a single child.
    if (b2TestOverlap(m_fixture->GetShape(), 0, other->GetShape(), 0, body->GetTransform(),
                      other->GetBody()->GetTransform())) {
      m_touches.push_back({ColliderOf(m_fixture), ColliderOf(other), true});
    }
    return true;
  }

 private:
  b2Fixture* m_fixture;
  std::vector<Touch>& m_touches;
};

class World2D final : public World {
 public:
  World2D() {
    // Forces applied once must act in each substep; `Step` clears them after the last.
    m_world.SetAutoClearForces(false);
    m_world.SetAllowSleeping(false);
  }

  std::unique_ptr<Body> AddBody() override { return std::make_unique<Body2D>(m_world); }

  std::vector<Touch> Step(float seconds) override {
    std::vector<Touch> touches;
    const int substeps = SubstepsFor(seconds);
    for (int i = 0; i < substeps; ++i) {
      m_world.Step(seconds / substeps, kVelocityIterations, kPositionIterations);
      AddContacts(touches);
    }
    m_world.ClearForces();
    AddTriggers(touches);
    return touches;
  }

 private:
  // Works in Box2D's units: 100 world units a second over 0.02 s make 400 * 0.02 = 8, and with a
  // substep's travel of 1.5 that rounds up to 6 substeps.
  int SubstepsFor(float seconds) const {
    float fastest = 0;
    for (const b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) {
      fastest = std::max(fastest, body->GetLinearVelocity().Length());
    }
    return static_cast<int>(
        std::clamp(std::ceil(fastest * seconds / kSubstepTravel), kFewestSubsteps, kMostSubsteps));
  }

  void AddContacts(std::vector<Touch>& touches) {
    for (b2Contact* contact = m_world.GetContactList(); contact; contact = contact->GetNext()) {
      // Contacts exist as soon as bounding boxes overlap, and those of sensors have no points.
      if (contact->GetManifold()->pointCount == 0) continue;
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      // Box2D's normal runs from A to B, so B goes first to keep it pointing from `second` to
      // `first`.
      touches.push_back({ColliderOf(contact->GetFixtureB()),
                         ColliderOf(contact->GetFixtureA()),
                         false,
                         FromBox(manifold.points[0]),
                         {manifold.normal.x, manifold.normal.y, 0}});
    }
  }

  void AddTriggers(std::vector<Touch>& touches) {
    for (b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) {
      // Static bodies are still found as the other side. Two moving bodies find each other, so
      // their pair is listed twice.
      if (body->GetType() == b2_staticBody) continue;
      for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        TriggerSearch search(fixture, touches);
        m_world.QueryAABB(&search, fixture->GetAABB(0));
      }
    }
  }

  b2World m_world{{0, 0}};
};

}  // namespace

float AngleAboutZ(const Quaternion& rotation) {
  // A turn about z lies in z and w; after a flip about an axis in the plane it lies in x and y.
  // The result is not wrapped: z = w = 0.707 gives pi / 2, and the negated quaternion, the same
  // turn, gives -3 pi / 2.
  const bool turnedOver = std::hypot(rotation.x, rotation.y) > std::hypot(rotation.z, rotation.w);
  return 2 * (turnedOver ? std::atan2(-rotation.x, rotation.y) : std::atan2(rotation.z, rotation.w));
}

std::unique_ptr<World> MakeWorld2D() {
  return std::make_unique<World2D>();
}

}  // namespace engine::simulation
