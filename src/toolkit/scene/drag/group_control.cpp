/*
 * Keeps a list of adapters in step with their lifetimes, so that one call can let go of those
 * being dragged. Start subscribes to the members already listed, and AddGameObject2Array to each
 * one it adds; the destroy event of a member then leads to BeforeDestroy, which takes it off the
 * list.
 */
#include "toolkit/scene/drag/group_control.h"

#include <algorithm>

#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/game_utils/drag.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen {

void GroupControlAdapter::Describe(ClassBuilder<GroupControlAdapter>& type) {
  type.Event("BeforeDestroy", &GroupControlAdapter::BeforeDestroy)
      .Method("SuperStar", &GroupControlAdapter::SuperStar)
      .Method("SuperDestroy", &GroupControlAdapter::SuperDestroy);
}

void GroupControl::Start() {
  for (const auto& member : m_array) {
    // An empty slot is passed over but keeps its place until RemoveMissing runs.
    if (member) member->BeforeDestroy.Add(this, &GroupControl::BeforeDestroy);
  }
}

void GroupControl::AddGameObject2Array(const Ref<GameObject>& go) {
  const auto member = GameUtils::FindComponent<GroupControlAdapter>(go);
  if (!member) return;
  m_array.push_back(member);
  member->BeforeDestroy.Add(this, &GroupControl::BeforeDestroy);
}

void GroupControl::RemoveMissing() {
  std::erase_if(m_array, [](const auto& member) { return !member; });
}

void GroupControl::BeforeDestroy(const Ref<GroupControlAdapter>& sender) {
  const auto found = std::find(m_array.begin(), m_array.end(), sender);
  // An empty sender could match an empty slot, so it is ruled out before anything is erased.
  if (sender && found != m_array.end()) m_array.erase(found);
}

void GroupControl::SetPressFalse() {
  // A copy, as the subscribers of a release may change the group.
  for (const auto& member : std::vector(m_array)) {
    // The drag must sit on the same object as the adapter; members without one are skipped, as are
    // those not held, which get no release.
    const auto drag = member ? member->GetComponent<DragObject>() : nullptr;
    if (drag && drag->IsTouched()) GameUtils::SetPressFalse(member->gameObject(), false, false);
  }
}

void GroupControl::Describe(ClassBuilder<GroupControl>& type) {
  type.Field("m_array", &GroupControl::m_array)
      .Method("ClearArray", &GroupControl::ClearArray)
      .Method("AddGameObject2Array", &GroupControl::AddGameObject2Array)
      .Method("RemoveMissing", &GroupControl::RemoveMissing)
      .Method("BeforeDestroy", &GroupControl::BeforeDestroy)
      .Method("SetPressFalse", &GroupControl::SetPressFalse);
}

}  // namespace playpen
