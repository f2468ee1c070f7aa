#pragma once

#include "screens/base_panel.h"
#include "screens/popups/icon_text_button.h"

namespace playpen {

using PhotoHandler = Delegate<void(Ref<Texture> photo)>;

/// Shows a photo with buttons to show it off, save it and share it, all of which the caller carries out. The
/// first share of a day earns a gift, which is due when the app comes back to the foreground.
class ViewScreenPhotoScript : public BasePanel {
 public:
  static constexpr const char* SHARE_DATE_KEY = "share_date_key";  ///< The date of the last share.
  static constexpr const char* SHARE_DONE_KEY = "share_done_key";  ///< 1 once its gift has been given.

  Ref<RawImage> photo;
  Ref<IconTextButton> showBtn;
  Ref<IconTextButton> saveBtn;
  Ref<IconTextButton> shareBtn;
  Ref<Image> bubble;  ///< Its first child shows the gift.
  /// Optional, and as large as it may get. It closes in on the photo, which is scaled down if it must be.
  Ref<RectTransform> frame;

  void Show(const Ref<Texture>& showingPhoto, const Ref<Texture>& bubleGift,
            const PhotoHandler& onShowClicked, const PhotoHandler& onSaveClicked,
            const PhotoHandler& onShareClicked, const Action& onShareFinished, const Ref<Transform>& tran);

  static void Describe(ClassBuilder<ViewScreenPhotoScript>& type);

 private:
  Routine PanelStart() override;
  void ShowPhoto();
  void OfferGift(const Ref<Texture>& gift);
  void Share();
  void OnWillEnterForeground();

  PhotoHandler mOnShowClicked;
  PhotoHandler mOnSaveClicked;
  PhotoHandler mOnShareClicked;
  Action mOnShareFinished;
  Ref<Texture> mShowingPhoto;
};

namespace ViewScreenPhotoManager {

Ref<ViewScreenPhotoScript> Show(const Ref<Texture>& showingPhoto, const Ref<Texture>& bubleGift,
                                const PhotoHandler& onShowClicked, const PhotoHandler& onSaveClicked,
                                const PhotoHandler& onShareClicked, const Action& onShareFinished,
                                const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran);

}  // namespace ViewScreenPhotoManager
}  // namespace playpen
