/*
 * Turns touches on a palette cell's picture into clicks, drags and drops. Listen hooks the
 * handlers to a DragObject; a touch's start stores the finger's position, and later moves measure
 * the swipe from there. The picture's CanDragMove marks the phase: false while the swipe is
 * undecided, true once DragOut has freed the picture, false again in Drop. Drop offers the picture
 * to OnMoveEnd and settles it or sends it back. The go-back handler then reads m_usedPicture,
 * which Drop has set, to choose which pictures return to the list's panel.
 */
#include <cmath>

#include "content/loading/resources_manager.h"
#include "engine/core/text.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/touch_camera.h"
#include "toolkit/palette/scroll_item.h"
#include "toolkit/scene/game_utils/values.h"
#include "toolkit/scene/game_utils/widgets.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen {

using namespace engine;

namespace {

/// A swipe that drags an item out may stray this much further along the list than one that clicks.
constexpr float kDragOutLeeway = 5;
constexpr float kSettleSeconds = 0.3f;

void EnableCollider(const GameObject& object, bool enabled) {
  if (const auto box = object.GetComponent<BoxCollider>()) box->SetEnabled(enabled);
  if (const auto flat = object.GetComponent<BoxCollider2D>()) flat->SetEnabled(enabled);
}

// Disabling the component does not release a view that this touch already holds, so that view is
// also stopped and let go. Enabling ends early, as does a view held by another touch.
void EnableScrolling(const DragObject& picture, bool enabled) {
  const auto scrolling = picture.GetComponent<DragScrollView>();
  if (!scrolling) return;
  scrolling->SetEnabled(enabled);
  const auto view = scrolling->scrollView();
  if (enabled || !view || !view->IsHeldBy(TouchCamera::currentTouchID())) return;
  view->Stop();  // A slanted swipe would otherwise send the list coasting.
  view->Press(false);
}

/// Makes the picture glide to the finger.
void AimAtTouch(DragObject& picture) {
  // Only x and y of the world point are kept, so z is 0 before the change into the parent's space.
  // Without a parent, world and local coordinates are the same.
  const Vector2 world =
      TouchCamera::mainCamera()->ScreenToWorldPoint({TouchCamera::currentTouch()->position, 0});
  const auto parent = picture.transform()->parent();
  picture.SetRealPos(parent ? parent->InverseTransformPoint({world, 0}) : Vector3(world, 0));
}

// Running tweens on the transform are ended first, so that they cannot compete with the scaling to
// 1 and the turn to no rotation, which run side by side.
void Settle(const DragObject& picture) {
  const Ref<Transform> place = picture.transform();
  tween::Kill(place, !picture.IsSmoothMove);
  EnableCollider(*picture.gameObject(), false);
  tween::Scale(place, 1, kSettleSeconds);
  tween::Rotate(place, {}, kSettleSeconds);
}

// A picture without a texture gives an empty name, which ShouldLeaveCopy finds different from any
// IconDrag that it gets as far as comparing.
std::string TextureName(const Widget& picture) {
  return picture.mainTexture() ? picture.mainTexture()->name() : "";
}

}  // namespace

// Settle reads IsSmoothMove again when it ends the picture's tweens, so the value set here also
// affects the drop.
void ScrollItem::Listen(DragObject& drag) {
  drag.TouchEffectPositionBy = {};
  drag.TouchEffectScaleBy = {};
  drag.IsSmoothMove = true;
  drag.TouchIncreaseZorder = 0;
  drag.OnTouchBegin.Add(this, &ScrollItem::OnIconTouchBegin);
  drag.OnMoving.Add(this, &ScrollItem::OnIconMoving);
  drag.OnTouchEnd.Add(this, &ScrollItem::OnIconTouchEnd);
  drag.OnGoBack.Add(this, &ScrollItem::OnIconGoback);
}

// The events get the place of mIcon, else of mSprite, else of the cell itself; the sender is not
// consulted.
Vector3 ScrollItem::GetCollisionPos() const {
  if (mIcon) return mIcon->transform()->position();
  return (mSprite ? mSprite->transform() : transform())->position();
}

bool ScrollItem::OnIconTouchBegin(Sender sender) {
  mIsMoved = mIsClick = false;
  mDoCurClickedEffect = true;
  // This is the origin of the whole swipe: the move handler leaves it alone, so distances add up
  // from the first contact instead of from the last move.
  if (const auto touch = TouchCamera::currentTouch()) mLastTouchPos = touch->position;
  sender->CanDragMove = false;
  OnTouchBegin(this, sender);
  return false;
}

ScrollItem::Swipe ScrollItem::MeasureSwipe() const {
  const Vector2 way = QVNEXOTools::Pixel2Nexo(TouchCamera::currentTouch()->position - mLastTouchPos);
  // A nonzero mDragValue.x makes x the axis that leads out of the list, and otherwise it is y.
  // With mDragValue (0, 50), way.y is compared with 50 and the size of way.x is the drift along
  // the list.
  const int across = mDragValue.x != 0 ? 0 : 1;
  return {.passes = GameUtils::CompareAbs(way[across], mDragValue[across]),
          .alongList = std::abs(way[1 - across])};
}

// A subscriber may destroy the cell or the picture inside any event, hence the tests of `self` and `sender`.
bool ScrollItem::OnIconMoving(Sender sender, Vector2) {
  const Item self = this;
  OnMovingWithOutDragOut(self, GetCollisionPos(), sender);
  mIsMoved = true;
  if (!self || !sender || !Template) return true;

  // With moveMinDistance 20, a passing swipe that drifts 22 along the list still drags an item
  // out, as 22 is below 25, but does not click one that cannot be dragged.
  const Swipe swipe = MeasureSwipe();
  if (!Template->CanDrag) {
    if (swipe.passes && swipe.alongList < moveMinDistance) ClickBySwipe(sender);
  } else if (sender->CanDragMove) {
    OnMoving(self, GetCollisionPos(), sender);
  } else if (swipe.passes && swipe.alongList < moveMinDistance + kDragOutLeeway) {
    // An item still to be paid for answers the swipe with a click and stays in its cell. A cell
    // without a StoreAdapter counts as unlocked.
    const auto store = GetComponent<StoreAdapter>();
    store && store->IsGoldLock() ? ClickBySwipe(sender) : DragOut(sender);
    return true;
  }
  return false;
}

void ScrollItem::ClickBySwipe(const Sender& sender) {
  const Item self = this;
  sender->RemoveEventFocus();
  sender->transform()->SetLocalScale(sender->StartScale);
  // Moves go on arriving after the swipe has passed, so the flag is raised in the same step as it
  // is read and OnClick fires once a touch.
  if (!std::exchange(mIsClick, true)) OnClick(self, sender);
  if (self) PlayClickedEffect();
}

// A copy is left only for the cell's own picture, and only if the template names a drag image.
// Unless mAlwaysClone is set, that image must also differ from the one now shown.
bool ScrollItem::ShouldLeaveCopy(const Widget& picture) const {
  if (Template->IconDrag.empty() || ShownPicture() != &picture) return false;
  return mAlwaysClone || Template->IconDrag != TextureName(picture);
}

void ScrollItem::DragOut(const Sender& sender) {
  const Item self = this;
  // Set before the events below, so subscribers already see the picture as being dragged and the
  // next move goes to OnMoving.
  sender->CanDragMove = true;
  EnableScrolling(*sender, false);
  const auto picture = sender->GetComponent<Widget>();
  if (ShouldLeaveCopy(*picture)) {
    mIsSprite ? void(CloneSprite(true)) : void(CloneIcon(true));
  } else if (mBoxsRoot) {
    GameUtils::ChangeUIPanel(picture, mBoxsRoot->GetComponentInParent<WidgetPanel>(), true);
  }

  if (OnDragOut) {
    PlayDragOutEffect();
    OnDragOut(self, sender);
    if (self) MoveDragItemToBoxRoot();
  }
  // Last, since the target is a local position and the picture may just have got a new parent.
  if (sender) AimAtTouch(*sender);
}

bool ScrollItem::OnIconTouchEnd(Sender sender) {
  const Item self = this;
  OnTouchEnd(self, sender);
  if (!self || !sender) return false;
  // Any move rules out a click here, even one too short to pass as a swipe; ClickBySwipe has by
  // then dealt with a swipe that counts as a click.
  if (mIsMoved) return sender->CanDragMove && Drop(sender);
  OnClick(self, sender);
  if (self) PlayClickedEffect();
  return false;
}

bool ScrollItem::Drop(const Sender& sender) {
  const Item self = this;
  EnableCollider(*sender->gameObject(), false);
  sender->CanDragMove = false;
  EnableScrolling(*sender, true);
  if (!OnMoveEnd) return false;

  // The collider is off and the list scrolls again before subscribers decide, so they may move or
  // destroy the picture without leaving the list blocked.
  const bool used = OnMoveEnd(self, GetCollisionPos(), sender);
  m_usedPicture = used ? sender : nullptr;
  if (mAfterOnMoveEndDoNothing || !self || !sender) return used;
  if (used) {
    Settle(*sender);
    OnReturnBack(self, sender);
  } else {
    ReturnToCell(sender);
  }
  return used;
}

void ScrollItem::ReturnToCell(const Sender& sender) {
  // The list's panel would clip it on its way, so it stays in its present one until it is back.
  const auto picture = sender->GetComponent<Widget>();
  const auto panel = picture->panel();
  sender->transform()->SetParent(transform(), true);
  GameUtils::ChangeUIPanel(picture, panel, true);
}

bool ScrollItem::OnIconGoback(Sender sender) {
  // Undoes the disabling in Drop, so that the picture can be touched again.
  EnableCollider(*sender->gameObject(), true);
  // The cell's own picture comes last, so that it lies on top of a drag item that has flown back.
  for (const Ref<Widget>& picture : {sender->GetComponent<Widget>(), ShownPicture()}) {
    if (!picture || !picture->transform()->IsChildOf(transform())) continue;
    const bool staysInScene = m_usedPicture && m_usedPicture->gameObject() == picture->gameObject();
    if (!staysInScene) GameUtils::ChangeUIPanel(picture, ListPanel(), true);
  }
  if (Template && Template->CanDrag && ShownPicture()) RestorePicture();
  return false;
}

void ScrollItem::RestorePicture() {
  const std::string& original = Template->Icon;
  if (mIsSprite) {
    // Nothing is loaded when the picture already shows the template's icon, or when that icon is
    // not the recorded main one.
    if (original == mSprite->spriteName() || original != mMainSpriteFile) return;
    mSprite->SetSpriteName(original);
  } else {
    if (original == TextureName(*mIcon) || original != mMainTextureFile) return;
    if (!text::Contains(mMainTextureFile, ".png")) mMainTextureFile += TextureSuffix;
    mIcon->SetMainTexture(
        ResourcesManager::Load<Texture2D>(ResourceFilePath + Template->filePath + "/" + mMainTextureFile));
  }
  ShownPicture()->MakePixelPerfect();
}

}  // namespace playpen
