/*
 * Ends or switches drags from outside by driving an object's `DragObject` and its box colliders
 * together. Putting an object back is shared by both ways in, and the child version repeats the
 * switch down the hierarchy.
 */
#include "toolkit/scene/game_utils/drag.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "toolkit/scene/drag/drag_object.h"
#include "toolkit/scene/game_utils/objects.h"

namespace playpen::GameUtils {
namespace {

void PutBack(const Ref<DragObject>& drag) {
  // A go-back that went on would carry the object off again, and lower the restored depths.
  if (drag) drag->CompleteDragTweens();
  // Tested again, since completing the tweens may have ended the object.
  if (drag) drag->RestoreSavedTransform(0, true, true, nullptr);
}

}  // namespace

void SetPressFalse(const Ref<GameObject>& object, bool restoreSaveTransform, bool bBoxCollider) {
  if (const auto drag = FindComponent<DragObject>(object)) {
    // The release comes before `PutBack`, so that a go-back it sets off is completed there and
    // does not run on.
    drag->SetPressFalse();
    if (restoreSaveTransform) PutBack(drag);
  }
  if (!bBoxCollider) return;
  EnableBehaviour<engine::BoxCollider>(object, false);
  EnableBehaviour<engine::BoxCollider2D>(object, false);
}

void SetDragEnable(const Ref<GameObject>& object, bool b, bool restoreSaveTransform) {
  if (const auto drag = FindComponent<DragObject>(object)) {
    drag->SetEnabled(b);
    if (!b) drag->RemoveEventFocus();
    if (restoreSaveTransform) PutBack(drag);
  }
  // Outside the test above, so an object without a `DragObject` still has its collider switched.
  EnableBehaviour<engine::BoxCollider>(object, b);
}

void SetChildDragEnable(const Ref<GameObject>& object, bool b, bool restoreSaveTransform, bool toChild) {
  if (!object) return;
  for (const auto& transform : object->transform()->children()) {
    const Ref<GameObject> child = transform ? transform->gameObject() : nullptr;
    SetDragEnable(child, b, restoreSaveTransform);
    // Passing false for `toChild` ends the recursion at the grandchildren.
    if (toChild) SetChildDragEnable(child, b, restoreSaveTransform, false);
  }
}

void DescribeDrag(StaticBuilder& type) {
  type.Static("SetPressFalse", SetPressFalse)
      .Static("SetDragEnable", SetDragEnable)
      .Static("SetChildDragEnable", SetChildDragEnable);
}

}  // namespace playpen::GameUtils
