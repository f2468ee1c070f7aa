/*
 * Plays the touch feedback of a cell: a pulse of the whole cell and a highlight of its frame. Both
 * start from the transform and colour saved in GameObjectAdapter components, so repeated touches
 * do not add up. TouchEffect levels decide which parts play.
 */
#include "engine/tween/tweens.h"
#include "toolkit/palette/scroll_item.h"
#include "toolkit/scene/game_object_adapter.h"

namespace playpen {

using namespace engine;

namespace {

constexpr float kPulseScale = 0.9f;
constexpr float kHighlightAlpha = 0.5f;

}  // namespace

bool ScrollItem::Wants(TouchEffect part) const {
  // Relies on the order of TouchEffect: if the stronger setting is ScaleWithAlpha1, Scale is
  // wanted too, but the last level is not.
  return mClickedEffect >= part || mDragOutEffect >= part;
}

std::optional<Color> ScrollItem::SavedFrameColor() const {
  const auto store = mFrame ? mFrame->GetComponent<GameObjectAdapter>() : nullptr;
  return store ? std::optional(store->DefaultColorGroup()) : std::nullopt;
}

void ScrollItem::PlayUtilItemEffect() {
  const auto store = GetComponent<GameObjectAdapter>();
  if (!Wants(TouchEffect::Scale) || !store) return;
  const Ref<Transform> cell = transform();
  // A touch during a pulse would otherwise start from the shrunken scale: at 0.95 it would go to
  // 0.855 and end at 0.95 instead of 1.
  tween::Kill(cell);
  store->RestoreSaveTransform(cell, GameObjectAdapter::s_defaultTransformKey);
  tween::Scale(cell, cell->localScale() * kPulseScale, sTouchEffectTime)->SetLoops(2, LoopType::Yoyo);
  if (Wants(TouchEffect::ScaleWithAlphaAndRestoreOldSelectAlpha1)) RestoreSaveParentFrame(nullptr);
}

void ScrollItem::PlayUtilFrameEffect() {
  const auto saved = SavedFrameColor();
  if (!saved || !Wants(TouchEffect::ScaleWithAlpha1)) return;
  if (mUseFrameTouchColor) {
    tween::Tint(mFrame, mFrameTouchColor, sTouchEffectTime / 2);
  } else {
    // The fade starts from the saved colour and aims at a fixed alpha, 0.4 for a saved 0.8,
    // however often it is played.
    mFrame->SetColor(*saved);
    tween::Fade(mFrame, saved->a * kHighlightAlpha, sTouchEffectTime / 2);
  }
}

void ScrollItem::PlayClickedEffect() {
  if (mDoCurClickedEffect) PlayDragOutEffect();
}

void ScrollItem::PlayDragOutEffect() {
  PlayUtilItemEffect();
  PlayUtilFrameEffect();
}

void ScrollItem::SetFrameColor(bool isTouch) {
  if (!isTouch || !mFrame) return;
  if (mUseFrameTouchColor) {
    mFrame->SetColor(mFrameTouchColor);
  } else if (const auto saved = SavedFrameColor()) {
    mFrame->SetColor(saved->WithAlpha(saved->a * kHighlightAlpha));
  }
}

void ScrollItem::RestoreFrame() {
  if (!mFrame) return;
  // A highlight still running would overwrite the restored colour.
  tween::Kill(mFrame);
  if (const auto saved = SavedFrameColor()) {
    mFrame->SetColor(*saved);
  } else {
    Log::Info("---------------------------> no adapter");
  }
}

void ScrollItem::RestoreSaveParentFrame(const Item& it) {
  const auto list = (it ? it->transform() : transform())->parent();
  if (!list || !list->GetComponent<WidgetScrollView>()) return;
  for (const auto& child : list->children()) {
    const auto cell = child->GetComponent<ScrollItem>();
    if (cell && cell != this) cell->RestoreFrame();
  }
}

}  // namespace playpen
