#pragma once

#include "engine/tween/ease.h"
#include "foundation/vocabulary.h"

namespace playpen {

/// Leans its object towards a finger by whole units, with growing resistance: the eyes of a character, say.
class FollowTouch : public Component {
 public:
  /// How the finger distance that the next unit needs grows.
  enum class Type {
    Add1st,  ///< By the spring each time.
    Mul1st,  ///< By the share `m_increment` each time.
  };
  enum class TouchType { Begin, Moving, End_, Restore_ };

  /// Of a lean at the start of a touch, and of the usual way back.
  static constexpr float kLeanSeconds = 0.2f;

  using EventBeforeDestroy = Delegate<void(Ref<FollowTouch>)>;
  EventBeforeDestroy BeforeDestroy;

  // The largest shift on each axis, and the finger distance that its first unit needs.
  float m_xLength = 15;
  float m_yLength = 15;
  float m_xSpring = 10;
  float m_ySpring = 10;
  Vector3 m_pos;  ///< The local rest position; taken when it wakes.
  Type m_type = Type::Mul1st;
  float m_increment = 0.3f;

  // Whether and how the steps of a moving finger are tweened.
  bool m_tweenMove = false;
  float m_tweenMoveTime = 0.15f;
  engine::Ease m_tweenMoveEase = engine::Ease::Linear;

  void DoTouch(Vector3 world, TouchType t);
  void TouchBegin(Vector3 world);
  virtual void OnMoving(Vector3 world);
  virtual void TouchEnd(Vector3 /*world*/) {}
  /// Returns to rest in `t` seconds.
  virtual void Restore(float t);
  /// The signed shift along x or y, for a rest position at `self` and a finger at `control`.
  virtual float Length1st(float self, float control, bool x) const;

  static void Describe(ClassBuilder<FollowTouch>& type);

 protected:
  virtual void SuperStart() {}

 private:
  void Awake() override { m_pos = transform()->localPosition(); }
  void Start() final { SuperStart(); }
  void OnDestroy() override { BeforeDestroy(this); }

  Vector3 LeanTowards(Vector3 world) const;
  void MoveTo(Vector3 position, float seconds, engine::Ease ease);
};

/// Feeds the finger of a touch event to a list of objects that have a `FollowTouch`.
class FollowTouchControl : public Component {
 public:
  std::vector<Ref<GameObject>> m_followArray;
  bool Open = true;

  void ClearArray() { m_followArray.clear(); }
  /// Nothing for an object without a `FollowTouch`.
  void AddGameObject2Array(const Ref<GameObject>& go);
  void RemoveMissing();
  void BeforeFollowDestroy(const Ref<FollowTouch>& ft);

  /// To be called from an event of `sender`: a held `DragObject`, a `NEXOEventDelegate` or a `WidgetButton`.
  void Follow(const Ref<Object>& sender, FollowTouch::TouchType t);
  /// The same for the first of those that the object has.
  void FollowGameObject(const Ref<GameObject>& sender, FollowTouch::TouchType t);
  void RestoreAllFollowTouch();

  static void Describe(ClassBuilder<FollowTouchControl>& type);

 private:
  void Start() override;
  std::vector<Ref<FollowTouch>> Followers() const;
};

}  // namespace playpen
