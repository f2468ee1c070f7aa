/*
 * Runs a video advertisement in two stages: the video panel first, then the end card once the
 * video finishes, is skipped or fails. Both panels get the same model; each reports a tap itself
 * and then calls back into InterstitialVideoPanel, which opens the store link.
 * InterstitialVideoPanel owns the switch between the stages and tells InterstitialEvents when a
 * stage has stopped.
 */
#include "promotion/interstitial/interstitial_video_panel.h"

#include "foundation/i18n.h"
#include "promotion/interstitial/interstitial_events.h"
#include "promotion/interstitial/interstitial_parts.h"
#include "promotion/promote_manager.h"

namespace playpen {

void FinalPanel::SetData(const Ref<DisplayInterstitialModel>& model, Action onClickClose,
                         Action onClickPlay) {
  m_model = model;
  m_onClickClose = std::move(onClickClose);
  m_onClickPlay = std::move(onClickPlay);
  gameName->SetText(model->gameName);
  gameDesc->SetText(model->gameDesc);
  PromoteManager::Instance()->ShowPicture(*gameIcon, model->gameIconUrl, ServerPictures::Shown::AsIcon);
  PromoteManager::Instance()->ShowPicture(*bgImage, model->bgUrl);
}

void FinalPanel::Start() {
  playText->SetText(I18N::Get("TAP_TO_PLAY"));
  // The lambda looks up m_onClickClose at the moment of the tap, so SetData may run after Start.
  OnTap(closeBtn, PressEffect::Shrink, {this, [this] { m_onClickClose(); }});
  OnTap(playBtn, PressEffect::None, {this, &FinalPanel::Play});
  OnTap(bgImage, PressEffect::None, {this, &FinalPanel::Play});
}

void FinalPanel::Play() {
  InterstitialEvents::ReportClick(*m_model);
  m_onClickPlay();
}

void FinalPanel::Describe(ClassBuilder<FinalPanel>& type) {
  type.Field("bgImage", &FinalPanel::bgImage, kSaved)
      .Field("gameIcon", &FinalPanel::gameIcon, kSaved)
      .Field("gameName", &FinalPanel::gameName, kSaved)
      .Field("gameDesc", &FinalPanel::gameDesc, kSaved)
      .Field("playBtn", &FinalPanel::playBtn, kSaved)
      .Field("playText", &FinalPanel::playText, kSaved)
      .Field("closeBtn", &FinalPanel::closeBtn, kSaved);
}

void InterstitialVideoPanel::SetData(const Ref<DisplayInterstitialModel>& model) {
  m_model = model;
  // Finishing and skipping share this one action, so both reach the end card by the same path.
  const Action endVideo{this, &InterstitialVideoPanel::EndVideo};
  const Action play{this, &InterstitialVideoPanel::OnClickPlay};
  videoPanel->SetData(model, endVideo, endVideo, play);
  finalPanel->SetData(model, {this, &InterstitialVideoPanel::Close}, play);
}

void InterstitialVideoPanel::OnClickPlay() {
  InterstitialEvents::OpenStoreLink(*m_model);
}

void InterstitialVideoPanel::ShowEndCard(bool isShown) {
  // The flag drives both panels in opposite directions: false, as in Start, gives the video alone,
  // and true gives the end card alone.
  videoPanel->gameObject()->SetActive(!isShown);
  finalPanel->gameObject()->SetActive(isShown);
}

// Reached from the countdown, the skip button and a player error, so it can be called more than
// once for one video. The first call hides the video panel, and the check on that panel turns
// later calls away before they notify again.
void InterstitialVideoPanel::EndVideo() {
  // A tap on the skip button takes effect a moment later, when the video may be over.
  if (!videoPanel->gameObject()->activeSelf()) return;
  ShowEndCard(true);
  InterstitialEvents::NotifyStopped();
}

void InterstitialVideoPanel::Close() {
  Destroy(gameObject());
  InterstitialEvents::NotifyStopped();
}

void InterstitialVideoPanel::Describe(ClassBuilder<InterstitialVideoPanel>& type) {
  type.Field("videoPanel", &InterstitialVideoPanel::videoPanel, kSaved)
      .Field("finalPanel", &InterstitialVideoPanel::finalPanel, kSaved);
}

}  // namespace playpen
