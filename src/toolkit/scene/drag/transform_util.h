#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Takes a snapshot of its object's placement, and of the depths of the widgets at and below it, when it
/// wakes, and can return to it. Position and scale are local; the rotation is saved and set in the world, but
/// compared and tweened as a local one.
class TransformUtil : public Component {
 public:
  using EventRestoreTransformFinish = Action;

  /// The answer for an object whose depth was never saved.
  static constexpr int s_depthErr = -98765;

  Vector3 SavedPostion;
  Quaternion SavedRotation;
  Vector3 SavedScale{1, 1, 1};

  virtual void SaveTransform();
  /// The sum of 1 for the position, 3 for the rotation and 5 for the scale, where they differ.
  virtual int IsTransformDifferent2Saved() const;
  /// At once, or when `t` is above 0 by moving, scaling and then turning for `t` seconds each. Depths return
  /// at once. `doKill` first stops the tweens that have the object as their id. `call` runs when the object
  /// is back.
  virtual void RestoreSavedTransform(float t, bool depth, bool doKill,
                                     const EventRestoreTransformFinish& call);

  virtual void SavePosition() { SavePosition(transform()->localPosition()); }
  virtual void SavePosition(Vector3 position) { SavedPostion = position; }
  virtual void RestoreSavedPosistion() { transform()->SetLocalPosition(SavedPostion); }
  virtual void SaveRotation() { SaveRotation(transform()->rotation()); }
  virtual void SaveRotation(Quaternion rotation) { SavedRotation = rotation; }
  virtual void RestoreSavedRotation() { transform()->SetRotation(SavedRotation); }
  virtual void SaveScale() { SaveScale(transform()->localScale()); }
  virtual void SaveScale(Vector3 scale) { SavedScale = scale; }
  virtual void RestoreSavedScale() { transform()->SetLocalScale(SavedScale); }

  /// These two cover `go` and everything below it, active or not.
  void SaveDepth(const Ref<GameObject>& go);
  void RestoreSavedDepth(const Ref<GameObject>& go);
  int GetSavedDepth(const Ref<GameObject>& obj) const;
  /// Saves the present depth of that one object's widget.
  void SetSavedDepth(const Ref<GameObject>& obj);
  void SetSavedDepth(const Ref<GameObject>& obj, int depth);

  /// Scales to the saved scale times the first factors, and then times the second.
  void ScaleAnimationFromSave(Vector3 scaleFromSave1, Vector3 scaleFromSave2, float t1, float t2,
                              bool stopAll);

  static void Describe(ClassBuilder<TransformUtil>& type);

 protected:
  /// Runs after the snapshot has been taken.
  virtual void SuperAwake() {}
  virtual void SuperStart() {}

 private:
  struct SavedDepth {
    WeakRef<GameObject> object;
    int depth;
  };

  void Awake() final;
  void Start() final { SuperStart(); }
  const SavedDepth* FindDepth(const Ref<GameObject>& object) const;

  std::vector<SavedDepth> m_savedDepths;
};

}  // namespace playpen
