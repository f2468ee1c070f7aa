#pragma once

#include "engine/tween/ease.h"
#include "foundation/vocabulary.h"
#include "toolkit/scene/game_utils/anchor_type.h"

namespace playpen {

/// Which sides of a widget are measured; with `Define` the scene gives the size.
enum class SizeType { Width, Height, Both, Define };

/// Slides a widget in from just outside an edge or a corner of the screen, and out again.
/// With `fix`, a slide from an edge keeps the other coordinate of the object's place.
class MoveInOutScreenAdapter : public Component {
 public:
  using MoveFinish = Delegate<void(Ref<MoveInOutScreenAdapter> sender)>;

  AnchorType Anchor = AnchorType::Right;
  float InDelay = 0;
  float InTime = 0.5f;
  engine::Ease InEase = engine::Ease::OutSine;
  float OutDelay = 0;
  float OutTime = 0.5f;
  engine::Ease OutEase = engine::Ease::OutSine;

  Ref<GameObject> SizeObject;  ///< Whose widget is measured; by default its own.
  SizeType Type = SizeType::Both;
  Vector2 Size;  ///< Half the width and height.
  Vector2 SizeScale{1, 1};
  bool AutoStart = false;

  /// Its place on the screen, as a local position.
  Vector3 OldPos;

  Vector3 GetOutScreenPoint(bool fix) const;
  void SetOutScreen(bool fix);
  void SetOutScreenAndMoveIn(const MoveFinish& finished, bool fix);
  void MoveOut(const MoveFinish& finished, bool fix);
  /// Makes the present position its place on the screen.
  void ResetOldPos() { OldPos = transform()->localPosition(); }

  static void Describe(ClassBuilder<MoveInOutScreenAdapter>& type);

 private:
  void Awake() override;
  void Start() override;
  Vector2 MeasureHalfSize() const;
  void Slide(Vector3 to, float delay, float seconds, engine::Ease ease, const MoveFinish& finished);
};

}  // namespace playpen
