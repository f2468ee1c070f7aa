#include "engine/physics/actor.h"

#include <algorithm>
#include <cmath>

namespace engine {

using simulation::Pose;

namespace {

/// A collider that has moved less than this against its body has only gathered rounding errors.
constexpr float kAxisTolerance = 1e-4f;
constexpr float kOffsetTolerance = 2e-4f;

bool IsSamePlace(const Matrix4& a, const Matrix4& b) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!(glm::distance(a[axis], b[axis]) <= kAxisTolerance * glm::length(a[axis]))) return false;
  }
  return glm::distance(a[3], b[3]) <= kOffsetTolerance;
}

bool IsUsable(const Pose& pose) {
  return simulation::IsSane(pose.position) && std::isfinite(glm::dot(pose.rotation, pose.rotation));
}

/// The shortest turn from one rotation to another, as its axis times its radians.
Vector3 TurnBetween(Quaternion from, Quaternion to) {
  Quaternion turn = to * Inverse(from);
  if (turn.w < 0) turn = -turn;
  const Vector3 axis(turn.x, turn.y, turn.z);
  const float sine = glm::length(axis);
  return sine > 0 ? axis / sine * 2.0f * std::atan2(sine, turn.w) : Vector3();
}

float UsableDrag(float drag) {
  return drag > 0 ? std::min(drag, simulation::kLargest) : 0;
}

simulation::Kind KindOf(RigidbodyType type) {
  if (type == RigidbodyType::Dynamic) return simulation::Kind::Dynamic;
  return type == RigidbodyType::Kinematic ? simulation::Kind::Kinematic : simulation::Kind::Static;
}

}  // namespace

Actor::Actor(simulation::World& world, Component& owner, bool flat)
    : m_owner(&owner),
      m_transform(owner.transform()),
      m_rigidbody(dynamic_cast<RigidbodyBase*>(&owner)),
      m_flat(flat),
      m_body(world.AddBody()) {}

void Actor::BeforeStep(float seconds, Vector3 gravity) {
  const Pose pose = ScenePose();
  if (IsUsable(pose)) {
    if (pose != std::exchange(m_pose, pose)) m_body->Teleport(pose);
    RebuildIfChanged(WantedBuild(), RecipesAt(pose));
  } else {
    RebuildIfChanged({}, {});
  }
  m_colliders.clear();
  if (isMoving()) Drive(seconds, gravity);
}

void Actor::AfterStep() {
  const RigidbodyBase::Orders orders = std::exchange(m_rigidbody->m_orders, {});
  Pose pose = m_body->pose();
  const simulation::Motion motion = m_body->motion();
  if (m_build.kind == simulation::Kind::Kinematic && (orders.position || orders.rotation)) {
    pose = {orders.position.value_or(pose.position), orders.rotation.value_or(pose.rotation)};
    m_body->Teleport(pose);
  }
  if (!IsUsable(pose) || !simulation::IsSane(motion.velocity) || !simulation::IsSane(motion.spin)) {
    m_body->Teleport(m_pose);
    m_rigidbody->m_motion = {};
    return;
  }
  // The speed of an ordered move lasts for its step only.
  if (!orders.position) m_rigidbody->m_motion.velocity = motion.velocity;
  if (!orders.rotation) m_rigidbody->m_motion.spin = motion.spin;
  MoveObjectTo(pose);
}

int Actor::Depth() const {
  int depth = 0;
  for (Ref<Transform> above = m_transform->parent(); above; above = above->parent()) ++depth;
  return depth;
}

Pose Actor::ScenePose() const {
  const Pose pose{m_transform->position(), m_transform->rotation()};
  if (!m_flat) return pose;
  return {Vector3(Vector2(pose.position), 0),
          simulation::RotationAboutZ(simulation::AngleAboutZ(pose.rotation))};
}

simulation::Build Actor::WantedBuild() const {
  if (!m_rigidbody) return {};
  return {KindOf(m_rigidbody->bodyType), m_rigidbody->UsableMass(), m_rigidbody->freezeRotation};
}

std::vector<Actor::Recipe> Actor::RecipesAt(const Pose& pose) const {
  const Quaternion unturn = Inverse(pose.rotation);
  const Matrix4 unturnMatrix = ComposeMatrix({}, unturn, Vector3(1));
  std::vector<Recipe> recipes;
  for (const auto& collider : m_colliders) {
    const Ref<Transform> place = collider->transform();
    Matrix4 matrix = place->localToWorldMatrix();
    matrix[3] -= Vector4(pose.position, 0);
    recipes.push_back({collider,
                       collider->revision(),
                       collider->surface(),
                       {unturnMatrix * matrix, unturn * place->rotation()}});
  }
  return recipes;
}

void Actor::RebuildIfChanged(const simulation::Build& build, std::vector<Recipe> recipes) {
  const auto same = [](const Recipe& a, const Recipe& b) {
    return a.collider.get() == b.collider.get() && a.revision == b.revision && a.surface == b.surface &&
           IsSamePlace(a.placement.matrix, b.placement.matrix);
  };
  if (m_recipes && build == m_build &&
      std::equal(recipes.begin(), recipes.end(), m_recipes->begin(), m_recipes->end(), same)) {
    return;
  }
  std::vector<simulation::Part> parts;
  for (const Recipe& recipe : recipes) {
    const ColliderBase& collider = *recipe.collider.get();
    parts.push_back({IdOf(collider), collider.ShapeAt(recipe.placement), collider.isTrigger(),
                     recipe.surface.friction, recipe.surface.bounciness});
  }
  m_body->Rebuild(build, parts);
  m_build = build;
  m_recipes = std::move(recipes);
}

void Actor::Drive(float seconds, Vector3 gravity) {
  const RigidbodyBase& body = *m_rigidbody;
  const RigidbodyBase::Orders& orders = body.m_orders;
  simulation::Motion motion = body.m_motion;
  simulation::Influences influences;
  if (orders.position) {
    motion.velocity = (*orders.position - m_pose.position) / seconds;
  } else {
    const Vector3 fall = gravity * body.gravityScale;
    influences.acceleration = orders.force / m_build.mass + (simulation::IsSane(fall) ? fall : Vector3());
    influences.drag = UsableDrag(body.drag);
  }
  if (orders.rotation) {
    motion.spin = TurnBetween(m_pose.rotation, *orders.rotation) / seconds;
  } else if (body.freezeRotation) {
    motion.spin = {};
  } else {
    influences.torque = orders.torque;
    influences.angularDrag = UsableDrag(body.angularDrag);
  }
  m_body->SetMotion(motion);
  m_body->Apply(influences);
}

void Actor::MoveObjectTo(const Pose& pose) {
  const Pose before = ScenePose();
  if (pose.position != before.position) {
    m_transform->SetPosition(m_flat ? Vector3(Vector2(pose.position), m_transform->position().z)
                                    : pose.position);
  }
  // As a turn, which keeps whatever tilt a flat object has.
  if (pose.rotation != before.rotation) {
    m_transform->SetRotation(Normalized(pose.rotation * Inverse(before.rotation) * m_transform->rotation()));
  }
  m_pose = ScenePose();
}

}  // namespace engine
