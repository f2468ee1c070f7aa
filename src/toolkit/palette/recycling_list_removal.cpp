/*
 * Plays the removal of items as a timed sequence. RemoveList drops the items from the data at
 * once, fades their cells out and slides the others to their new positions; OnMovingCompleted then
 * gives cells to items that came into view and fades them in, and OnRemovingCompleted ends it. In
 * between, mIsRemoving halts the list's frame step and a mask blocks touches.
 */
#include <algorithm>

#include "engine/script/lua_value.h"
#include "engine/tween/tweens.h"
#include "toolkit/palette/recycling_list.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen {

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.15f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kPauseSeconds = 0.05f;
constexpr float kVanishingScale = 0.15f;
constexpr float kParkingDistance = 99999;
constexpr int kMaskDepth = 999;
constexpr int kMaskSide = 9999;

/// A Lua table or function comes in a new holder at each crossing; the value inside is what counts.
const void* IdentityOf(const Ref<Object>& object) {
  const auto* held = dynamic_cast<const LuaValue*>(object.object());
  return held ? held->identity() : object.object();
}

bool IsSameItem(const Any& a, const Any& b) {
  // An object never equals a plain value, whose object is null.
  if (a.object() || b.object()) return IdentityOf(a.object()) == IdentityOf(b.object());
  if (const auto* text = a.If<std::string>()) return b.If<std::string>() && *text == *b.If<std::string>();
  // Numbers compare as doubles, so 2 and 2.0 match. Two values that are neither object, text nor
  // number do not.
  const auto number = a.TryAs<double>();
  return number && number == b.TryAs<double>();
}

Ref<Tween> Animate(const Ref<Transform>& cell, float alpha, float scale, float duration) {
  const auto widget = cell->GetComponent<Widget>();
  // Running tweens of the cell, a slide included, are ended first, or they would go on writing to
  // it beside the new ones.
  tween::Kill(widget);
  tween::Fade(widget, alpha, duration)->SetEase(Ease::Linear);
  tween::Kill(cell);
  return tween::Scale(cell, scale, duration)->SetEase(Ease::InOutSine);
}

}  // namespace

void ScrollViewSwapper::RemoveList(std::vector<Any> datas) {
  const bool fades = TakeOut(std::move(datas));
  if (!ScrollView()) return;
  // Neither scrolls back nor unlinks cells: the view stays put, and the cells still know which
  // item to follow.
  ResetCellRegion(false, false);
  const bool moves = SlideCellsIntoPlace();
  if (!fades && !moves) return ParkFreeCells();

  mIsRemoving = true;
  EnableEvent(false);
  CancelInvoke();  // The steps of a removal that is still playing; this one takes over.
  // Fade and slide start together, so the longer one counts: 0.3 + 0.05 = 0.35 seconds with a
  // slide, 0.15 + 0.05 = 0.2 without.
  Invoke("OnMovingCompleted", (moves ? kSlideSeconds : kFadeSeconds) + kPauseSeconds);
}

bool ScrollViewSwapper::TakeOut(std::vector<Any> datas) {
  bool fades = false;
  std::erase_if(mDatas, [&](const Ref<DataInfo>& item) {
    const auto match = std::find_if(datas.begin(), datas.end(),
                                    [&](const Any& data) { return IsSameItem(data, item->ItemData); });
    if (match == datas.end()) return false;
    // A request is used up by its first match: asking for A once in A, B, A leaves B, A.
    datas.erase(match);
    if (item->Buffer && item->Buffer->Trans) {
      // Out of the pool before it fades, since GetBuffer could otherwise hand out a cell that is
      // destroyed when the fade ends.
      std::erase(mItemBuffer, item->Buffer);
      FadeoutItem(item->Buffer->Trans, kFadeSeconds);
      fades = true;
    }
    return true;
  });
  return fades;
}

bool ScrollViewSwapper::SlideCellsIntoPlace() {
  bool moves = false;
  for (const auto& cell : mItemBuffer) {
    const DataInfo* item = cell->item();
    if (!item || !cell->Trans || Vector2(cell->Trans->localPosition()) == item->Position) continue;
    tween::LocalMove(cell->Trans, {item->Position, 0}, kSlideSeconds)->SetEase(Ease::InOutSine);
    moves = true;
  }
  return moves;
}

void ScrollViewSwapper::OnMovingCompleted() {
  Cells entered;
  // Whatever happens to a cell, the touch mask has to come off again.
  Guarded(*this, "OnMovingCompleted", [&] { SwapperUpdate(&entered); });
  if (entered.empty()) return OnRemovingCompleted();
  for (const auto& cell : entered) {
    // A handler may have destroyed the cell while it was being bound.
    if (cell->Trans) FadeinItem(cell->Trans, kFadeSeconds);
  }
  Invoke("OnRemovingCompleted", kFadeSeconds);
}

void ScrollViewSwapper::OnRemovingCompleted() {
  // Flag and mask are reset before the test for a scroll view, so that losing it cannot leave the
  // UI blocked.
  mIsRemoving = false;
  EnableEvent(true);
  if (!ScrollView()) return;
  ParkFreeCells();
  mScrollView->Press(false);
  // The content may have shrunk under the current scroll position.
  mScrollView->RestrictWithinBounds(false);
}

void ScrollViewSwapper::ParkFreeCells() {
  const bool horizontal = mScrollView->movement == ScrollMovement::Horizontal;
  // Parked across the scroll direction, so the distance does not count along the scrolled axis.
  // GetBuffer can still pick these cells.
  const Vector3 offAxis = horizontal ? Vector3(0, kParkingDistance, 0) : Vector3(kParkingDistance, 0, 0);
  for (const auto& cell : mItemBuffer) {
    if (cell->Trans && !cell->item()) cell->Trans->SetLocalPosition(offAxis);
  }
}

void ScrollViewSwapper::FadeoutItem(const Ref<Transform>& trans, float duration) {
  Animate(trans, 0, kVanishingScale, duration)->OnComplete([cell = trans->gameObject()] { Destroy(cell); });
}

void ScrollViewSwapper::FadeinItem(const Ref<Transform>& trans, float duration) {
  // The starting values are set outright, because a reused cell may still be at full size and
  // opaque.
  if (const auto widget = trans->GetComponent<Widget>()) widget->SetAlpha(0);
  trans->SetLocalRotation({});
  trans->SetLocalScale(Vector3(kVanishingScale));
  Animate(trans, 1, 1, duration);
}

void ScrollViewSwapper::EnableEvent(bool enabled) {
  // Made at first use and then only switched. It hangs under the UI root and not under the list,
  // so OnDestroy has to destroy it separately.
  if (!mEventMask) {
    const auto root = QVNEXOTools::GetActiveUIRootGameObject();
    mEventMask =
        GameObject::Create("ScrollView-Swapper-Event-Mask", root ? root->transform() : transform()->root());
    mEventMask->AddComponent<WidgetPanel>()->SetDepth(kMaskDepth);
    const auto cover = AddChildWidget<Widget>(mEventMask);
    cover->SetDimensions(kMaskSide, kMaskSide);
    AddWidgetCollider(cover->gameObject());
  }
  mEventMask->SetActive(!enabled);
}

}  // namespace playpen
