/*
 * Runs the spatial world on Bullet. A body's solid pieces form one compound shape that Bullet
 * simulates, while trigger pieces stay out of it and are tested by hand at the end of a step.
 * Bullet wants a body's origin at its centre of mass, so poses are shifted by `m_center` on their
 * way in and out. In each substep the bodies first advance by their own influences, then Bullet
 * solves, then contacts are read. Bodies list themselves in `m_bodies`, which both the advance and
 * the trigger search walk.
 */
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/simulation/simulation.h"

namespace engine::simulation {
namespace {

/// Short steps keep small, fast bodies from passing through flat boxes.
constexpr int kSubsteps = 4;

/// In world units, well under a pixel of a UI: the skin of hulls, and half the depth of a flat box.
constexpr float kSkin = 0.001f;

/// Bodies this close still count as touching, so that one at rest does not flicker in and out.
constexpr float kTouchingGap = 0.004f;

btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}

Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

btTransform ToBullet(const Pose& pose) {
  const Quaternion& q = pose.rotation;
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(pose.position));
}

/// A part as Bullet holds it.
struct Piece {
  Id collider = 0;
  bool isTrigger = false;
  btTransform offset = btTransform::getIdentity();
  // Declared before `shape`, which may keep a pointer to it and so has to be destroyed first.
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> shape;  ///< Null when the part cannot be simulated.
};

template <class Shape2D>
void GiveShape(Piece&, const Shape2D&, Kind) {}

void GiveShape(Piece& piece, const geometry::Box& box, Kind) {
  if (!IsSane(box.center) || !IsSane(box.halfSize) || box.halfSize == Vector3(0)) return;
  piece.offset = ToBullet(Pose{box.center, box.rotation});
  // A box may be flat along one or two axes but not all three: half sizes (50, 20, 0) become (50,
  // 20, 0.001).
  piece.shape = std::make_unique<btBoxShape>(ToBullet(glm::max(box.halfSize, kSkin)));
}

void GiveShape(Piece& piece, const geometry::Sphere& sphere, Kind) {
  // Written as a negated range so that a NaN radius is refused too.
  if (!IsSane(sphere.center) || !(sphere.radius > 0 && sphere.radius <= kLargest)) return;
  piece.offset.setOrigin(ToBullet(sphere.center));
  piece.shape = std::make_unique<btSphereShape>(sphere.radius);
}

void GiveShape(Piece& piece, const geometry::Triangles& mesh, Kind kind) {
  if (mesh.indices.empty() || !std::all_of(mesh.vertices.begin(), mesh.vertices.end(), IsSane)) return;
  // Loose triangles have no inside, which a falling body and a trigger both need.
  if (mesh.convex || piece.isTrigger || kind == Kind::Dynamic) {
    piece.shape = std::make_unique<btConvexHullShape>(
        &mesh.vertices[0].x, static_cast<int>(mesh.vertices.size()), static_cast<int>(sizeof(Vector3)));
  } else {
    piece.triangles = std::make_unique<btTriangleMesh>();
    const auto corner = [&](size_t index) { return ToBullet(mesh.vertices[mesh.indices[index]]); };
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      piece.triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    piece.shape = std::make_unique<btBvhTriangleMeshShape>(piece.triangles.get(), false);
  }
  piece.shape->setMargin(kSkin);
}

// Holds its Bullet body by value, and both Bullet and `m_all` keep its address, so it must not be
// moved or copied. It joins the Bullet world in its first `Rebuild`.
class Body3D final : public Body {
 public:
  Body3D(btDiscreteDynamicsWorld& world, std::vector<Body3D*>& all) : m_world(world), m_all(all) {
    m_body.setUserPointer(this);
    m_all.push_back(this);
  }

  ~Body3D() override {
    m_world.removeRigidBody(&m_body);
    std::erase(m_all, this);
  }

  void Rebuild(const Build& build, const std::vector<Part>& parts) override {
    // Read first, since it depends on the `m_center` that `MakeCompound` replaces; `FrameAt` then
    // uses the new one, so the object stays where it is.
    const Pose where = pose();
    // Bullet sorts a body by its flags and measures its shape when it is added, so it has to leave
    // before these change.
    m_world.removeRigidBody(&m_body);
    m_kind = build.kind;
    MakePieces(parts);
    MakeCompound();
    SetMass(build);
    // After `SetMass`, because this call also turns the new inertia into world axes.
    m_body.setCenterOfMassTransform(FrameAt(where));
    m_body.forceActivationState(m_kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    m_world.addRigidBody(&m_body);
  }

  Pose pose() const override {
    const btTransform frame = Frame();
    const btQuaternion q = frame.getRotation();
    return {FromBullet(frame.getOrigin()), Quaternion(q.w(), q.x(), q.y(), q.z())};
  }

  void Teleport(const Pose& pose) override {
    m_body.setCenterOfMassTransform(FrameAt(pose));
    // The world refreshes the bounds of active bodies alone, so a static one would be looked for
    // at its old place.
    if (m_body.isInWorld()) m_world.updateSingleAabb(&m_body);
  }

  Motion motion() const override {
    return {FromBullet(m_body.getLinearVelocity()), FromBullet(m_body.getAngularVelocity())};
  }

  void SetMotion(const Motion& motion) override {
    m_body.setLinearVelocity(ToBullet(motion.velocity));
    m_body.setAngularVelocity(ToBullet(motion.spin));
  }

  void Apply(const Influences& influences) override { m_influences = influences; }

  /// Does what Bullet leaves to its caller in each substep: forces, drag and kinematic motion.
  void Advance(float seconds) {
    if (m_kind == Kind::Kinematic) {
      btTransform next;
      m_body.predictIntegratedTransform(seconds, next);
      m_body.setCenterOfMassTransform(next);
    } else if (m_kind == Kind::Dynamic) {
      m_body.applyTorqueImpulse(ToBullet(m_influences.torque * seconds));
      // Read after the torque has acted, or `SetMotion` would write back the old spin.
      const Motion now = motion();
      // Dividing slows a body without reversing it, however large the drag. With drag 1 and
      // substeps of 0.005 s, a speed of 10 becomes 10 / 1.005 = 9.95, and about 9.80 after four.
      SetMotion({(now.velocity + m_influences.acceleration * seconds) / (1 + m_influences.drag * seconds),
                 now.spin / (1 + m_influences.angularDrag * seconds)});
    }
  }

  Kind kind() const { return m_kind; }
  const std::vector<Piece>& pieces() const { return m_pieces; }

  /// The body's own frame in the world; Bullet's is at the centre of mass.
  btTransform Frame() const { return m_body.getWorldTransform() * Shift(-m_center); }

  // An index outside the list, such as -1, falls back to the first solid. The list must not be
  // empty, which holds for a body in contact: without solid pieces it has nothing to touch with.
  Id SolidCollider(int child) const {
    const bool known = child >= 0 && child < static_cast<int>(m_solids.size());
    return m_solids[known ? child : 0];
  }

 private:
  static btTransform Shift(const btVector3& by) { return btTransform(btQuaternion::getIdentity(), by); }

  // With one box centred at (0, 1, 0), a dynamic body posed at the origin has its Bullet frame at
  // (0, 1, 0), and `Frame` shifts it back.
  btTransform FrameAt(const Pose& pose) const { return ToBullet(pose) * Shift(m_center); }

  // Clearing frees shapes that the old compound still points to, so `MakeCompound` has to follow.
  // The square root makes Bullet's product a geometric mean, as in Box2D: 0.4 and 0.9 give 0.6.
  void MakePieces(const std::vector<Part>& parts) {
    m_pieces.clear();
    for (const Part& part : parts) {
      Piece piece{part.collider, part.isTrigger};
      std::visit([&](const auto& shape) { GiveShape(piece, shape, m_kind); }, part.shape);
      if (piece.shape) m_pieces.push_back(std::move(piece));
      // Bullet has one surface for a whole body, and multiplies those of the two that meet.
      m_body.setFriction(std::sqrt(part.friction));
    }
  }

  void MakeCompound() {
    m_solids.clear();
    m_compound = std::make_unique<btCompoundShape>(false);
    m_center = m_kind == Kind::Dynamic ? MiddleOfSolids() : btVector3(0, 0, 0);
    for (const Piece& piece : m_pieces) {
      if (piece.isTrigger) continue;
      // Children and `m_solids` grow together, so a child's index finds its collider. The compound
      // does not own the shapes; `m_pieces` does.
      m_compound->addChildShape(Shift(-m_center) * piece.offset, piece.shape.get());
      m_solids.push_back(piece.collider);
    }
    m_body.setCollisionShape(m_compound.get());
  }

  // Averages the middles of the pieces' bounding boxes whatever their size: boxes at x = 0 and x =
  // 4 give 2. The lower limit of 1 avoids dividing by zero when there are none.
  btVector3 MiddleOfSolids() const {
    btVector3 sum(0, 0, 0);
    float count = 0;
    for (const Piece& piece : m_pieces) {
      if (piece.isTrigger) continue;
      btVector3 low;
      btVector3 high;
      piece.shape->getAabb(piece.offset, low, high);
      sum += (low + high) / 2;
      ++count;
    }
    return sum / std::max(count, 1.0f);
  }

  void SetMass(const Build& build) {
    const float mass = m_kind == Kind::Dynamic ? build.mass : 0;
    // Stands when there is no solid piece to measure; it equals mass lying one unit from each
    // axis, as in the 2D world.
    btVector3 inertia(mass, mass, mass);
    if (!m_solids.empty()) m_compound->calculateLocalInertia(mass, inertia);
    // Before `setMassProps`, which adds the static flag for a mass of 0; setting the flags
    // afterwards would wipe it.
    m_body.setCollisionFlags(m_kind == Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    m_body.setMassProps(mass, inertia);
    m_body.setAngularFactor(build.freezeRotation ? 0 : 1);
  }

  btDiscreteDynamicsWorld& m_world;
  std::vector<Body3D*>& m_all;
  Kind m_kind = Kind::Static;
  Influences m_influences;
  std::vector<Piece> m_pieces;
  std::vector<Id> m_solids;  ///< The collider of each child of the compound.
  std::unique_ptr<btCompoundShape> m_compound;
  btVector3 m_center{0, 0, 0};
  btEmptyShape m_nothing;
  btRigidBody m_body{0, nullptr, &m_nothing};
};

/// A piece where it is now, for the search for triggers.
struct PlacedPiece {
  const Body3D* body;
  const Piece* piece;
  btTransform frame;
  btVector3 low;
  btVector3 high;
};

struct OverlapTest final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    overlaps = overlaps || point.getDistance() <= 0;
    return 0;
  }

  bool overlaps = false;
};

/// Kinematic bodies keep the velocity that they are given, in place of one derived from their travel.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 private:
  void saveKinematicState(btScalar) override {}
};

class World3D final : public World {
 public:
  World3D() {
    m_world.setGravity({0, 0, 0});
    m_world.setForceUpdateAllAabbs(false);
    // Bodies that overlap are moved apart without gaining speed, which would make them hop.
    m_world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  }

  std::unique_ptr<Body> AddBody() override { return std::make_unique<Body3D>(m_world, m_bodies); }

  std::vector<Touch> Step(float seconds) override {
    std::vector<Touch> touches;
    for (int i = 0; i < kSubsteps; ++i) {
      for (Body3D* body : m_bodies) body->Advance(seconds / kSubsteps);
      // With 0 as the limit Bullet takes the given time as one step; otherwise it would cut it
      // into its own fixed steps and carry the rest over.
      m_world.stepSimulation(seconds / kSubsteps, 0);
      AddContacts(touches);
    }
    AddTriggers(touches);
    return touches;
  }

 private:
  static Id ColliderOf(const btCollisionObject* object, int child) {
    return static_cast<const Body3D*>(object->getUserPointer())->SolidCollider(child);
  }

  void AddContacts(std::vector<Touch>& touches) {
    for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        // Bullet keeps points of bodies that have drawn slightly apart. A gap of 0.003 counts as
        // touching; one of 0.01 counts if an impulse acted there.
        if (point.getDistance() > kTouchingGap && point.getAppliedImpulse() <= 0) continue;
        // Bullet's normal runs from B to A, so the order needs no swap here, unlike in Box2D.
        touches.push_back({ColliderOf(manifold.getBody0(), point.m_index0),
                           ColliderOf(manifold.getBody1(), point.m_index1), false,
                           FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
        break;
      }
    }
  }

  std::vector<PlacedPiece> PlacedPieces() const {
    std::vector<PlacedPiece> all;
    for (const Body3D* body : m_bodies) {
      for (const Piece& piece : body->pieces()) {
        PlacedPiece& placed = all.emplace_back(PlacedPiece{body, &piece, body->Frame() * piece.offset});
        piece.shape->getAabb(placed.frame, placed.low, placed.high);
      }
    }
    return all;
  }

  bool Overlap(const PlacedPiece& a, const PlacedPiece& b) {
    if (!TestAabbAgainstAabb2(a.low, a.high, b.low, b.high)) return false;
    btCollisionObject first;
    first.setCollisionShape(a.piece->shape.get());
    first.setWorldTransform(a.frame);
    btCollisionObject second;
    second.setCollisionShape(b.piece->shape.get());
    second.setWorldTransform(b.frame);
    OverlapTest test;
    m_world.contactPairTest(&first, &second, test);
    return test.overlaps;
  }

  void AddTriggers(std::vector<Touch>& touches) {
    const std::vector<PlacedPiece> all = PlacedPieces();
    for (const PlacedPiece& mover : all) {
      // A static piece can be `other` but not `mover`. Two moving bodies are tested in both
      // orders, so their overlap is reported twice.
      if (mover.body->kind() == Kind::Static) continue;
      for (const PlacedPiece& other : all) {
        if (other.body == mover.body || !(mover.piece->isTrigger || other.piece->isTrigger)) continue;
        if (Overlap(mover, other)) touches.push_back({mover.piece->collider, other.piece->collider, true});
      }
    }
  }

  // `m_world` points to the four members before it, so this order lets it be destroyed ahead of
  // what it uses.
  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher{&m_configuration};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  DynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
  std::vector<Body3D*> m_bodies;
};

}  // namespace

std::unique_ptr<World> MakeWorld3D() {
  return std::make_unique<World3D>();
}

}  // namespace engine::simulation
