/*
 * Holds one snapshot of an object's placement, compares the object with it and brings it back.
 * Awake fills it before SuperAwake runs, so that hook can move the object without spoiling the
 * snapshot; a later SaveTransform replaces it. Depths are kept apart, in a list searched by
 * object. The tweens made here carry the game object as their id, by which a later call can stop
 * them.
 */
#include "toolkit/scene/drag/transform_util.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "engine/widgets/widget.h"

namespace playpen {

using engine::Widget;
namespace tween = engine::tween;

namespace {

// Each combination of these three has a sum of its own: 4 is position and rotation, 6 position and
// scale, 8 rotation and scale, 9 all of them.
constexpr int kPositionDiffers = 1;
constexpr int kRotationDiffers = 3;
constexpr int kScaleDiffers = 5;

constexpr float kVectorTolerance = 1e-5f;
// Applies to the cosine of half the angle between two rotations, so it lets about 0.16 degrees
// pass as equal.
constexpr float kRotationTolerance = 1e-6f;

std::vector<Ref<Widget>> WidgetsOf(const Ref<GameObject>& tree) {
  return tree ? tree->GetComponentsInChildren<Widget>(true) : std::vector<Ref<Widget>>();
}

}  // namespace

void TransformUtil::Awake() {
  SaveTransform();
  SuperAwake();
}

void TransformUtil::SaveTransform() {
  SavePosition();
  SaveRotation();
  SaveScale();
  SaveDepth(gameObject());
}

int TransformUtil::IsTransformDifferent2Saved() const {
  const Transform& now = *transform();
  int code = 0;
  if (glm::distance(now.localPosition(), SavedPostion) > kVectorTolerance) code += kPositionDiffers;
  // A quaternion and its negative are the same rotation, hence the absolute value.
  if (std::abs(glm::dot(now.localRotation(), SavedRotation)) < 1 - kRotationTolerance)
    code += kRotationDiffers;
  if (glm::distance(now.localScale(), SavedScale) > kVectorTolerance) code += kScaleDiffers;
  return code;
}

void TransformUtil::RestoreSavedTransform(float t, bool depth, bool doKill,
                                          const EventRestoreTransformFinish& call) {
  // Has to come before the new sequence, which takes the same id and would be stopped along with
  // the old ones.
  if (doKill) tween::Kill(gameObject());
  if (depth) RestoreSavedDepth(gameObject());
  if (t > 0) {
    // Appended steps run one after another, so a `t` of 0.5 takes 1.5 seconds in all.
    tween::Sequence()
        ->Append(tween::LocalMove(transform(), SavedPostion, t))
        ->Append(tween::Scale(transform(), SavedScale, t))
        ->Append(tween::LocalRotate(transform(), engine::ToEuler(SavedRotation), t))
        ->SetId(gameObject())
        ->OnComplete(call);
    // Going on would snap the object into place and run `call` before the tweens had started.
    return;
  }
  RestoreSavedPosistion();
  RestoreSavedRotation();
  RestoreSavedScale();
  call();
}

void TransformUtil::SaveDepth(const Ref<GameObject>& go) {
  for (const auto& widget : WidgetsOf(go)) SetSavedDepth(widget->gameObject());
}

void TransformUtil::RestoreSavedDepth(const Ref<GameObject>& go) {
  for (const auto& widget : WidgetsOf(go)) {
    // A widget that joined the tree after the snapshot has no entry and keeps its depth.
    if (const SavedDepth* saved = FindDepth(widget->gameObject())) widget->SetDepth(saved->depth);
  }
}

int TransformUtil::GetSavedDepth(const Ref<GameObject>& obj) const {
  const SavedDepth* saved = FindDepth(obj);
  return saved ? saved->depth : s_depthErr;
}

void TransformUtil::SetSavedDepth(const Ref<GameObject>& obj) {
  if (!obj) return;
  if (const auto widget = obj->GetComponent<Widget>()) SetSavedDepth(obj, widget->depth());
}

void TransformUtil::SetSavedDepth(const Ref<GameObject>& obj, int depth) {
  if (!obj) return;
  // Drops the old entry of this object and those of objects that are gone, so an object has at
  // most one entry and the list doesn't fill up with dead ones.
  std::erase_if(m_savedDepths,
                [&](const SavedDepth& saved) { return !saved.object || obj == saved.object.get(); });
  m_savedDepths.push_back({obj, depth});
}

const TransformUtil::SavedDepth* TransformUtil::FindDepth(const Ref<GameObject>& object) const {
  for (const SavedDepth& saved : m_savedDepths) {
    // The pointer leads into the vector and holds only until the next SetSavedDepth. A null object
    // must not match an entry whose own object is gone.
    if (object && object == saved.object.get()) return &saved;
  }
  return nullptr;
}

void TransformUtil::ScaleAnimationFromSave(Vector3 scaleFromSave1, Vector3 scaleFromSave2, float t1, float t2,
                                           bool stopAll) {
  if (stopAll) tween::Kill(gameObject());
  // Both factors apply to the saved scale, not to the present one: from a saved 2, factors of 1.2
  // and 1 lead to 2.4 and back to 2.
  tween::Sequence()
      ->Append(tween::Scale(transform(), SavedScale * scaleFromSave1, t1))
      ->Append(tween::Scale(transform(), SavedScale * scaleFromSave2, t2))
      ->SetId(gameObject());
}

void TransformUtil::Describe(ClassBuilder<TransformUtil>& type) {
  type.Field("SavedPostion", &TransformUtil::SavedPostion, kScript)
      .Field("SavedRotation", &TransformUtil::SavedRotation, kScript)
      .Field("SavedScale", &TransformUtil::SavedScale, kScript)
      .Method("SaveTransform", &TransformUtil::SaveTransform)
      .Method("IsTransformDifferent2Saved", &TransformUtil::IsTransformDifferent2Saved)
      .Method("RestoreSavedTransform", &TransformUtil::RestoreSavedTransform)
      .Defaults({Action()});
}

}  // namespace playpen
