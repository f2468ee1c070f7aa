/*
 * Runs the physics step and casts rays for the 3D and the 2D world, with one scene each. A step
 * matches actors to the listed bodies and colliders, advances the simulated world, collects the
 * touches, moves the objects and hands the touches to the reporter. The simulated world is made at
 * the first step with a body and dropped at the first without. Rays go through the collider list
 * directly and do not need it.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

// The parameter makes two types, so that Slot, which is asked by type, can tell the scenes apart.
template <bool flat>
struct SceneSlot {
  PhysicsScene scene{flat};
};

Vector3 VelocityOf(const ColliderBase& collider) {
  const Ref<RigidbodyBase> body = collider.body();
  return body ? body->motion().velocity : Vector3();
}

}  // namespace

PhysicsScene& PhysicsScene::Spatial() {
  return Slot<SceneSlot<false>>().scene;
}

PhysicsScene& PhysicsScene::Flat() {
  return Slot<SceneSlot<true>>().scene;
}

PhysicsScene::PhysicsScene(bool flat) : m_flat(flat), m_reporter(flat) {
  // The hook keeps this, so the scene must stay at its address while the hook can run.
  Runtime::Current().Hook(Phase::Physics, [this] { Step(); });
}

const Class& PhysicsScene::bodyClass() const {
  return m_flat ? ClassOf<Rigidbody2D>() : ClassOf<Rigidbody>();
}

void PhysicsScene::Add(ColliderBase& collider) {
  m_colliders.emplace_back(&collider);
}

void PhysicsScene::Remove(ColliderBase& collider) {
  std::erase(m_colliders, &collider);
}

void PhysicsScene::Add(RigidbodyBase& body) {
  m_bodies.emplace_back(&body);
}

void PhysicsScene::Remove(RigidbodyBase& body) {
  std::erase(m_bodies, &body);
}

std::vector<ColliderHit> PhysicsScene::CastRay(Vector3 origin, Vector3 direction, float maxDistance,
                                               int layerMask) const {
  std::vector<ColliderHit> hits;
  for (const auto& collider : m_colliders) {
    if (!Layers::MaskHas(layerMask, collider->gameObject()->layer())) continue;
    const auto hit = geometry::CastRay(collider->WorldShape(), origin, direction);
    if (hit && hit->distance <= maxDistance) hits.push_back({collider, *hit});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.where.distance < b.where.distance; });
  return hits;
}

void PhysicsScene::Step() {
  if (!m_bodies.empty()) {
    m_reporter.Report(Simulate(Time::fixedDeltaTime()));
  } else if (m_world) {
    // The actors were built on the world, so they go first. The empty report follows once, as
    // later steps find no world and do nothing.
    m_actors.clear();
    m_world.reset();
    m_reporter.Report({});
  }
}

std::vector<ColliderTouch> PhysicsScene::Simulate(float seconds) {
  if (!m_world) m_world = m_flat ? simulation::MakeWorld2D() : simulation::MakeWorld3D();
  GatherActors();
  for (const auto& actor : m_actors) actor->BeforeStep(seconds, gravity);

  std::unordered_map<simulation::Id, Ref<ColliderBase>> colliders;
  for (const auto& collider : m_colliders) colliders.emplace(IdOf(*collider), collider);
  std::vector<ColliderTouch> touches;
  for (const simulation::Touch& touch : m_world->Step(seconds)) {
    const auto& first = colliders.at(touch.first);
    const auto& second = colliders.at(touch.second);
    touches.push_back({first, second, touch.isTrigger, touch.point, touch.normal,
                       VelocityOf(*second) - VelocityOf(*first)});
  }
  // Comes after the touches, whose relative velocity is that from before the step.
  MoveObjects();
  return touches;
}

void PhysicsScene::GatherActors() {
  std::unordered_map<detail::Handle*, size_t> before;
  // Actors whose owner is still listed are taken over as they are; the others die with old when
  // the method returns.
  std::vector<std::unique_ptr<Actor>> old = std::exchange(m_actors, {});
  for (size_t i = 0; i < old.size(); ++i) before.emplace(old[i]->owner().handle(), i);

  std::unordered_map<detail::Handle*, Actor*> now;
  const auto keep = [&](const Ref<Component>& owner) {
    const auto found = before.find(owner.handle());
    m_actors.push_back(found != before.end() ? std::move(old[found->second])
                                             : std::make_unique<Actor>(*m_world, *owner, m_flat));
    return now[owner.handle()] = m_actors.back().get();
  };
  // Bodies come first, since a collider with a body looks its actor up in now, and at() throws if
  // it is missing. A collider without one becomes an actor of its own.
  for (const auto& body : m_bodies) keep(body);
  for (const auto& collider : m_colliders) {
    const Ref<RigidbodyBase> body = collider->body();
    (body ? now.at(body.handle()) : keep(collider))->AddCollider(*collider);
  }
}

void PhysicsScene::MoveObjects() {
  std::vector<std::pair<int, Actor*>> moving;
  for (const auto& actor : m_actors) {
    if (actor->isMoving()) moving.emplace_back(actor->Depth(), actor.get());
  }
  // Parents first, or they would carry their children past the places that those were given.
  std::sort(moving.begin(), moving.end());
  // Depth 0 comes before 1; at equal depth the address decides, which cannot put a child before
  // its parent.
  for (const auto& [depth, actor] : moving) actor->AfterStep();
}

}  // namespace engine
