/*
 * Shows a notice of three pictures with one button that runs the caller's action. Show fits the
 * pictures, hides the button by its scale and opens the panel; DoBtnActions later brings the
 * button in and keeps it pulsing. The template is chosen by the orientation of the screen.
 */
#include "screens/popups/show_notify.h"

namespace playpen {
namespace {

constexpr float kButtonGrowSeconds = 0.3f;
constexpr float kButtonPulseScale = 1.1f;

void ShowFitted(const Ref<RawImage>& image, const Ref<Texture>& texture) {
  controls::ShowPicture(image, texture);
  // The room is the image's rectangle as it stands at this call, so Show relies on the template's
  // size still being in place.
  controls::FitPicture(image, image->rectTransform()->rect().size());
}

}  // namespace

void ShowNotifyScript::Show(const Ref<Texture>& mainTex, const Ref<Texture>& titleTex,
                            const Ref<Texture>& infoTex, const Action& onClickGo,
                            const Ref<Transform>& tran) {
  ShowFitted(mainImage, mainTex);
  ShowFitted(title, titleTex);
  ShowFitted(info, infoTex);
  // The button starts at nothing and stays unseen until DoBtnActions grows it.
  controls::SetScale(btnTran(), 0);
  // Without an action the button still appears, but Show gives it no click.
  if (onClickGo) controls::SetPressClick(btnTran(), onClickGo);
  OpenFrom(tran);
}

Routine ShowNotifyScript::PanelStart() {
  controls::ShowWords(btnText, "GO_NOW");
  return BasePanel::PanelStart();
}

Routine ShowNotifyScript::DoBtnActions() {
  const auto grow = tween::Scale(btnTran(), 1.f, kButtonGrowSeconds)->SetEase(Ease::OutBack);
  // OutBack overshoots full size and settles. The pulse waits for that, because both change the
  // same scale.
  co_await grow;
  controls::Breathe(btnTran(), kButtonPulseScale);
}

void ShowNotifyScript::Describe(ClassBuilder<ShowNotifyScript>& type) {
  type.Field("title", &ShowNotifyScript::title, kSaved)
      .Field("info", &ShowNotifyScript::info, kSaved)
      .Field("btnText", &ShowNotifyScript::btnText, kSaved)
      .Field("mainImage", &ShowNotifyScript::mainImage, kSaved);
}

Ref<ShowNotifyScript> ShowNotifyManager::Show(const Ref<Texture>& mainTex, const Ref<Texture>& title,
                                              const Ref<Texture>& info, const Action& onClickGo,
                                              const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran) {
  const bool isLandscape = controls::IsScreenLandscape();
  const auto notice =
      CreatePanel<ShowNotifyScript>(OrientedName("ShowNotify", isLandscape), isLandscape, renderCanvas);
  notice->Show(mainTex, title, info, onClickGo, tran);
  return notice;
}

}  // namespace playpen
