/*
 * Runs the picture interstitial from its slide in to its removal. `SetData` fills the panel,
 * starts the slide and reports the show; a tap then leads to `Close`, by way of `Play` if the
 * store is to open. The `m_isClosing` flag makes the ending happen once.
 */
#include "promotion/interstitial/interstitial_pic_panel.h"

#include "foundation/i18n.h"
#include "promotion/interstitial/interstitial_events.h"
#include "promotion/interstitial/interstitial_parts.h"
#include "promotion/promote_manager.h"

namespace playpen {
namespace {

using engine::Ease;

constexpr float kHiddenY = -1000;
constexpr float kSlideSeconds = 0.2f;

}  // namespace

void InterstitialPicPanel::Awake() {
  OnTap(close, PressEffect::Shrink, {this, &InterstitialPicPanel::Close});
  OnTap(image, PressEffect::Shrink, {this, &InterstitialPicPanel::Play});
  OnTap(download, PressEffect::Shrink, {this, &InterstitialPicPanel::Play});
}

// Must come before a tap can reach `Play`, which dereferences `m_model`.
void InterstitialPicPanel::SetData(const Ref<DisplayInterstitialModel>& model) {
  m_model = model;
  PromoteManager::Instance()->ShowPicture(*image, model->pictureId);
  button_en->gameObject()->SetActive(!I18N::isChinese());
  button_zh->gameObject()->SetActive(I18N::isChinese());

  mask->gameObject()->SetActive(true);
  container->SetLocalScale(Vector3(1));
  // Starts 1000 units below the resting place at 0, so the slide has somewhere to come from.
  container->SetAnchoredPosition({0, kHiddenY});
  SlideTo(0, Ease::OutCubic)->OnComplete({this, [this] { mask->gameObject()->SetActive(false); }});
  InterstitialEvents::ReportShow(*model);
}

// Unscaled time keeps the slide moving even while the game's time scale is 0.
Ref<engine::Tween> InterstitialPicPanel::SlideTo(float y, Ease ease) {
  const auto slide = engine::tween::Property(container, "anchoredPosition", Vector2(0, y), kSlideSeconds);
  return slide->SetEase(ease)->SetId("common_move")->SetUnscaledTime();
}

void InterstitialPicPanel::Play() {
  // Without this, a second tap during the slide out would report another click and open the store
  // again.
  if (m_isClosing) return;
  InterstitialEvents::ReportClick(*m_model);
  InterstitialEvents::OpenStoreLink(*m_model);
  Close();
}

void InterstitialPicPanel::Close() {
  // Sets the flag and tests its old value in one step, so later calls do nothing.
  if (std::exchange(m_isClosing, true)) return;
  SlideTo(kHiddenY, Ease::InCubic)->OnComplete({this, [this] { Destroy(gameObject()); }});
  // Sent as the slide out begins, not when the object is destroyed.
  InterstitialEvents::NotifyStopped();
}

void InterstitialPicPanel::Describe(ClassBuilder<InterstitialPicPanel>& type) {
  type.Field("close", &InterstitialPicPanel::close, kSaved)
      .Field("download", &InterstitialPicPanel::download, kSaved)
      .Field("image", &InterstitialPicPanel::image, kSaved)
      .Field("button_en", &InterstitialPicPanel::button_en, kSaved)
      .Field("button_zh", &InterstitialPicPanel::button_zh, kSaved)
      .Field("container", &InterstitialPicPanel::container, kSaved)
      .Field("mask", &InterstitialPicPanel::mask, kSaved);
}

}  // namespace playpen
