#pragma once

#include "engine/canvas/image.h"
#include "engine/tween/tweens.h"
#include "promotion/display_models.h"
#include "shell/ui/web_image.h"

namespace playpen {

/// Slides a promoted app's picture in from below. Any tap slides it out and ends the screen; one on the
/// picture or the download button opens the app's store page first.
class InterstitialPicPanel : public Component {
 public:
  Ref<engine::Graphic> close;
  Ref<engine::Graphic> download;
  Ref<WebImage> image;
  Ref<engine::Image> button_en;  ///< The download button's label, in each language.
  Ref<engine::Image> button_zh;
  Ref<engine::RectTransform> container;  ///< What slides.
  Ref<engine::RectTransform> mask;       ///< Catches the fingers while it slides in.

  void SetData(const Ref<DisplayInterstitialModel>& model);

  static void Describe(ClassBuilder<InterstitialPicPanel>& type);

 private:
  void Awake() override;
  Ref<engine::Tween> SlideTo(float y, engine::Ease ease);
  void Play();
  void Close();

  Ref<DisplayInterstitialModel> m_model;
  bool m_isClosing = false;
};

}  // namespace playpen
