/*
 * Compares the touches of one step with those kept from the step before and tells both sides what
 * changed. A pair found only in the old step gets Exit, one found in both gets Stay, and a new one
 * gets Enter. The kept list is replaced before the first message goes out.
 */
#include "engine/physics/touch_reporter.h"

#include <set>
#include <tuple>

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_base.h"

namespace engine {
namespace {

using Key = std::tuple<detail::Handle*, detail::Handle*, bool>;

// Ordering the handles gives A touching B and B touching A one key. The trigger flag is part of
// it, so a pair that turns from collision to trigger gets an Exit of one kind and an Enter of the
// other.
Key KeyOf(const ColliderTouch& touch) {
  detail::Handle* first = touch.first.handle();
  detail::Handle* second = touch.second.handle();
  return {std::min(first, second), std::max(first, second), touch.isTrigger};
}

template <class CollisionKind>
Any MakeCollision(const ColliderTouch& touch) {
  const auto collision = New<CollisionKind>();
  collision->collider = touch.second.As<typename decltype(collision->collider)::Pointee>();
  collision->point = touch.point;
  collision->normal = touch.normal;
  collision->relativeVelocity = touch.relativeVelocity;
  return collision;
}

}  // namespace

void TouchReporter::Report(const std::vector<ColliderTouch>& touches) {
  const std::vector<ColliderTouch> previous = std::exchange(m_previous, {});
  std::set<Key> before;
  for (const ColliderTouch& touch : previous) before.insert(KeyOf(touch));
  std::set<Key> now;
  for (const ColliderTouch& touch : touches) {
    if (now.insert(KeyOf(touch)).second) m_previous.push_back(touch);
  }
  for (const ColliderTouch& touch : previous) {
    if (!now.contains(KeyOf(touch))) Tell(touch, "Exit");
  }
  for (const ColliderTouch& touch : m_previous) Tell(touch, before.contains(KeyOf(touch)) ? "Stay" : "Enter");
}

void TouchReporter::Tell(const ColliderTouch& touch, std::string_view stage) const {
  const auto message =
      fmt::format("On{}{}{}", touch.isTrigger ? "Trigger" : "Collision", stage, m_flat ? "2D" : "");
  TellFirst(touch, message);
  TellFirst(touch.Reversed(), message);
}

void TouchReporter::TellFirst(const ColliderTouch& touch, const std::string& message) const {
  if (!touch.first || !touch.second) return;
  Any argument = touch.second;
  if (!touch.isTrigger)
    argument = m_flat ? MakeCollision<Collision2D>(touch) : MakeCollision<Collision>(touch);
  const Ref<GameObject> object = touch.first->gameObject();
  const Ref<RigidbodyBase> body = touch.first->body();
  object->SendMessage(message, {argument});
  // The second collider is tested again because a message has run since the first test. A body on
  // the collider's own object is passed over, or that object would hear the message twice.
  if (body && touch.second && body->gameObject() != object)
    body->gameObject()->SendMessage(message, {argument});
}

}  // namespace engine
