/*
 * Slides an object between its place on screen, `OldPos`, and a point beyond the screen edge given
 * by `Anchor`. Awake settles the size that decides how far out that point lies. Moving in first
 * jumps outside and then tweens to `OldPos`, while moving out tweens from wherever the object is.
 * Both go through Slide, so the latest call wins.
 */
#include "toolkit/effects/tweens/screen_slide.h"

#include "engine/tween/tweens.h"
#include "engine/widgets/widget.h"
#include "toolkit/scene/game_utils/screen.h"
#include "toolkit/scene/game_utils/widgets.h"

namespace playpen {

void MoveInOutScreenAdapter::Awake() {
  ResetOldPos();
  if (Type == SizeType::Define) return;
  const Vector2 half = MeasureHalfSize();
  // Only the measured side counts, and the other becomes 1: a half size of 200 by 50 gives {1, 50}
  // for Height and {200, 1} for Width. Other types keep both.
  Size = {Type == SizeType::Height ? 1 : half.x, Type == SizeType::Width ? 1 : half.y};
}

void MoveInOutScreenAdapter::Start() {
  if (AutoStart) SetOutScreenAndMoveIn(nullptr, true);
}

Vector2 MoveInOutScreenAdapter::MeasureHalfSize() const {
  // `SizeObject` takes precedence, and the object itself is the fallback when that is null or has
  // no widget.
  for (const Ref<GameObject>& object : {SizeObject, gameObject()}) {
    if (object && object->GetComponent<engine::Widget>()) return GameUtils::GetWidgetHalfSize2D(object, true);
  }
  return {};
}

Vector3 MoveInOutScreenAdapter::GetOutScreenPoint(bool fix) const {
  const Vector2 size = Size * SizeScale;
  Vector3 point = GameUtils::SetTransformOutScreen2D(transform(), size.x, size.y, Anchor, {}, false);
  // With `fix`, the axis along the screen edge stays at `OldPos`, so the slide runs straight in or
  // out. Other anchors keep the computed point on both axes.
  if (fix && (Anchor == AnchorType::Top || Anchor == AnchorType::Bottom)) point.x = OldPos.x;
  if (fix && (Anchor == AnchorType::Left || Anchor == AnchorType::Right)) point.y = OldPos.y;
  return point;
}

void MoveInOutScreenAdapter::SetOutScreen(bool fix) {
  transform()->SetLocalPosition(GetOutScreenPoint(fix));
}

void MoveInOutScreenAdapter::SetOutScreenAndMoveIn(const MoveFinish& finished, bool fix) {
  // The jump happens at once, so the object waits out `InDelay` off screen.
  SetOutScreen(fix);
  Slide(OldPos, InDelay, InTime, InEase, finished);
}

void MoveInOutScreenAdapter::MoveOut(const MoveFinish& finished, bool fix) {
  // The target is computed at the call, not after `OutDelay`.
  Slide(GetOutScreenPoint(fix), OutDelay, OutTime, OutEase, finished);
}

void MoveInOutScreenAdapter::Slide(Vector3 to, float delay, float seconds, engine::Ease ease,
                                   const MoveFinish& finished) {
  // Without this, a slide still running would pull the object towards its own target at the same
  // time.
  engine::tween::Kill(transform());
  engine::tween::LocalMove(transform(), to, seconds)
      ->SetDelay(delay)
      ->SetEase(ease)
      ->OnComplete({this, [this, finished] { finished(this); }});
}

void MoveInOutScreenAdapter::Describe(ClassBuilder<MoveInOutScreenAdapter>& type) {
  type.Field("Anchor", &MoveInOutScreenAdapter::Anchor)
      .Field("InDelay", &MoveInOutScreenAdapter::InDelay)
      .Field("InTime", &MoveInOutScreenAdapter::InTime)
      .Field("InEase", &MoveInOutScreenAdapter::InEase)
      .Field("OutDelay", &MoveInOutScreenAdapter::OutDelay)
      .Field("OutTime", &MoveInOutScreenAdapter::OutTime)
      .Field("OutEase", &MoveInOutScreenAdapter::OutEase)
      .Field("SizeObject", &MoveInOutScreenAdapter::SizeObject)
      .Field("Type", &MoveInOutScreenAdapter::Type)
      .Field("Size", &MoveInOutScreenAdapter::Size)
      .Field("SizeScale", &MoveInOutScreenAdapter::SizeScale)
      .Field("AutoStart", &MoveInOutScreenAdapter::AutoStart)
      .Field("OldPos", &MoveInOutScreenAdapter::OldPos, kScript)
      .Method("GetOutScreenPoint", &MoveInOutScreenAdapter::GetOutScreenPoint)
      .Method("SetOutScreen", &MoveInOutScreenAdapter::SetOutScreen)
      .Method("SetOutScreenAndMoveIn", &MoveInOutScreenAdapter::SetOutScreenAndMoveIn)
      .Method("MoveOut", &MoveInOutScreenAdapter::MoveOut)
      .Method("ResetOldPos", &MoveInOutScreenAdapter::ResetOldPos);
}

}  // namespace playpen
