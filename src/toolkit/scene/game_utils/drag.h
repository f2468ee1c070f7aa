#pragma once

#include "foundation/vocabulary.h"

/// Ending and switching drags from outside. With `restoreSaveTransform`, a draggable is put back at once to
/// the snapshot that it took when it was created, depths included.
namespace playpen::GameUtils {

/// Releases the object as if its finger had been lifted; `bBoxCollider` disables its 3D and 2D box colliders.
void SetPressFalse(const Ref<GameObject>& object, bool restoreSaveTransform, bool bBoxCollider);

/// Switches the object's `DragObject` and its 3D box collider.
void SetDragEnable(const Ref<GameObject>& object, bool b, bool restoreSaveTransform);
/// The same for its children and, with `toChild`, for theirs, but no deeper.
void SetChildDragEnable(const Ref<GameObject>& object, bool b, bool restoreSaveTransform, bool toChild);

void DescribeDrag(StaticBuilder& type);

}  // namespace playpen::GameUtils
