/*
 * Shows a photo sized to the screen, with buttons that hand it to the caller's handlers, and
 * tracks a daily gift for sharing. Two saved preferences carry the gift's state: the date of the
 * last share and whether its gift has been given. OfferGift resets the second on a day without a
 * share, Share writes the date, and OnWillEnterForeground pays out when both allow it. As the
 * state is saved, it outlives the panel.
 */
#include "screens/popups/view_screen_photo.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "foundation/constants.h"
#include "shell/qv_application.h"

namespace playpen {
namespace {

namespace Preferences = engine::Preferences;

// Comes to 544 units.
constexpr float kShorterSide = 0.68f * 800;
// The total for both edges on each axis, not the width of one edge.
constexpr Vector2 kFrameEdges{36, 36};

bool HasSharedToday() {
  return Preferences::GetString(ViewScreenPhotoScript::SHARE_DATE_KEY) == G::GetDateString();
}

}  // namespace

void ViewScreenPhotoScript::Show(const Ref<Texture>& showingPhoto, const Ref<Texture>& bubleGift,
                                 const PhotoHandler& onShowClicked, const PhotoHandler& onSaveClicked,
                                 const PhotoHandler& onShareClicked, const Action& onShareFinished,
                                 const Ref<Transform>& tran) {
  mOnShowClicked = onShowClicked;
  mOnSaveClicked = onSaveClicked;
  mOnShareClicked = onShareClicked;
  mOnShareFinished = onShareFinished;
  // ShowPhoto reads this member, so it has to be set first.
  mShowingPhoto = showingPhoto;
  ShowPhoto();
  OfferGift(bubleGift);
  OpenFrom(tran);
}

void ViewScreenPhotoScript::ShowPhoto() {
  controls::ShowPicture(photo, mShowingPhoto);
  if (!mShowingPhoto) return;
  const Vector2 pixels = mShowingPhoto->size();
  // The shorter side becomes 544 and the other keeps the proportion: 1600 by 1200 pixels give
  // about 725 by 544.
  const Vector2 size = pixels * kShorterSide / std::min(pixels.x, pixels.y);
  photo->rectTransform()->SetSize(size);
  if (!frame) return;
  // How much of each side fits inside the frame. With a frame of 580 by 580 and a size of 725 by
  // 544, the ratios are 0.75 and 1, so the scale is 0.75 and the frame ends at 580 by 444. The 1
  // in the minimum keeps a small photo from being enlarged.
  const Vector2 room = (frame->rect().size() - kFrameEdges) / size;
  const float scale = std::min({1.f, room.x, room.y});
  controls::SetScale(photo, scale);
  frame->SetSize(size * scale + kFrameEdges);
}

void ViewScreenPhotoScript::OfferGift(const Ref<Texture>& gift) {
  const bool offered = !HasSharedToday();
  controls::SetShown(bubble, offered);
  // The done mark is left alone after a share today, so opening the viewer again does not earn a
  // second gift.
  if (!offered) return;
  const auto picture = bubble->transform()->GetChild(0)->GetComponent<RawImage>();
  controls::ShowPicture(picture, gift);
  picture->SetNativeSize();
  // Clears the mark of an earlier day, which would otherwise hold back today's gift.
  Preferences::SetInt(SHARE_DONE_KEY, 0);
}

Routine ViewScreenPhotoScript::PanelStart() {
  // There may be no application object; the panel then works, but does not hear of a return to the
  // foreground.
  if (const auto app = QVApplication::AppInstance()) {
    app->onApplicationWillEnterForeground.Add(this, &ViewScreenPhotoScript::OnWillEnterForeground);
  }
  showBtn->Set(nullptr, "SHOW_NAME", {this, [this] { mOnShowClicked(mShowingPhoto); }}, 0);
  saveBtn->Set(nullptr, "SAVE_PHOTO", {this, [this] { mOnSaveClicked(mShowingPhoto); }}, 0);
  shareBtn->Set(nullptr, "SHARE_PHOTO", {this, &ViewScreenPhotoScript::Share}, 0);
  return BasePanel::PanelStart();
}

void ViewScreenPhotoScript::Share() {
  // Written before the handler runs, because sharing may send the app to the background and the
  // return is checked against this date.
  Preferences::SetString(SHARE_DATE_KEY, G::GetDateString());
  mOnShareClicked(mShowingPhoto);
}

void ViewScreenPhotoScript::OnWillEnterForeground() {
  // Needs a handler, a share dated today and a gift not yet given. A return without a share
  // therefore does nothing.
  if (!mOnShareFinished || !HasSharedToday() || Preferences::GetInt(SHARE_DONE_KEY) == 1) return;
  // Marked before the call, so that another return to the foreground finds the gift already given.
  Preferences::SetInt(SHARE_DONE_KEY, 1);
  mOnShareFinished();
}

void ViewScreenPhotoScript::Describe(ClassBuilder<ViewScreenPhotoScript>& type) {
  using Self = ViewScreenPhotoScript;
  type.Field("photo", &Self::photo, kSaved)
      .Field("showBtn", &Self::showBtn, kSaved)
      .Field("saveBtn", &Self::saveBtn, kSaved)
      .Field("shareBtn", &Self::shareBtn, kSaved)
      .Field("bubble", &Self::bubble, kSaved)
      .Field("frame", &Self::frame, kSaved);
}

Ref<ViewScreenPhotoScript> ViewScreenPhotoManager::Show(
    const Ref<Texture>& showingPhoto, const Ref<Texture>& bubleGift, const PhotoHandler& onShowClicked,
    const PhotoHandler& onSaveClicked, const PhotoHandler& onShareClicked, const Action& onShareFinished,
    const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran) {
  const bool isLandscape = controls::IsScreenLandscape();
  const auto viewer = CreatePanel<ViewScreenPhotoScript>(OrientedName("ViewScreenPhoto", isLandscape),
                                                         isLandscape, renderCanvas);
  viewer->Show(showingPhoto, bubleGift, onShowClicked, onSaveClicked, onShareClicked, onShareFinished, tran);
  return viewer;
}

}  // namespace playpen
