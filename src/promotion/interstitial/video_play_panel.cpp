/*
 * Plays the cached video file of an advertisement and counts down its length on the screen.
 * SetData opens the file and hooks up the player's events, Start sets the clock and the buttons,
 * and Update derives the countdown, the finish and the skip button from the elapsed time. The end
 * is judged by that clock and not by an event of the player, whose events matter here only when
 * they carry an error.
 */
#include "promotion/interstitial/video_play_panel.h"

#include "foundation/i18n.h"
#include "promotion/client/video_cache.h"
#include "promotion/interstitial/interstitial_events.h"
#include "promotion/interstitial/interstitial_parts.h"
#include "promotion/promote_manager.h"
#include "shell/qv_sound_2d.h"

namespace playpen {
namespace {

constexpr char kTimeUntilKnown[] = "30";
constexpr float kMillisecondsPerSecond = 1000;

}  // namespace

void VideoPlayPanel::SetData(const Ref<DisplayInterstitialModel>& model, Action onVideoFinished,
                             Action onClickSkip, Action onClickPlay) {
  m_model = model;
  m_onVideoFinished = std::move(onVideoFinished);
  m_onClickSkip = std::move(onClickSkip);
  m_onClickPlay = std::move(onClickPlay);

  const Ref<PromoteManager> client = PromoteManager::Instance();
  engine::VideoPlayer& player = *video->player;
  // Hooked up before Open, so that an error raised while opening is not missed.
  player.OnEvent.Add(this, &VideoPlayPanel::OnPlayerEvent);
  // The app is silenced for the video's sake; but whoever has muted the app wants no sound at all.
  player.ignoreListenerVolume = !QVSound2D::Mute();
  // Opened even when the file has gone: the player's error then leads on to the end card.
  player.Open(engine::VideoLocation::RelativeToPersistentData,
              client->GetVideoShortLocalPath(model->videoUrl));

  gameName->SetText(model->gameName);
  gameDesc->SetText(model->gameDesc);
  client->ShowPicture(*gameIcon, model->gameIconUrl, ServerPictures::Shown::AsIcon);
  // Reported as soon as the file is being opened, so a video that fails afterwards has still been
  // reported as shown.
  InterstitialEvents::ReportShow(*model);
}

void VideoPlayPanel::Start() {
  startTime = Time::preciseUnscaled();
  timeText->SetText(kTimeUntilKnown);
  skipText->SetText(I18N::Get("SKIP"));
  playText->SetText(I18N::Get("TAP_TO_PLAY"));
  soundBtnMark->gameObject()->SetActive(false);
  skipBtn->gameObject()->SetActive(false);

  OnTap(blockBtn, PressEffect::None, {this, &VideoPlayPanel::Play});
  OnTap(video, PressEffect::None, {this, &VideoPlayPanel::Play});
  OnTap(skipBtn, PressEffect::Shrink, {this, [this] { m_onClickSkip(); }});
  OnTap(soundBtn, PressEffect::Shrink, {this, &VideoPlayPanel::ToggleSound});
}

void VideoPlayPanel::Update() {
  // The length is asked for anew in each frame until the player gives one; 15500 milliseconds
  // become 15.5. Until then the placeholder text stays, and neither the finish nor the skip button
  // can come.
  if (duration == 0) {
    duration = video->player->durationMilliseconds() / kMillisecondsPerSecond;
    return;
  }
  // Before SetData there is no model to read and no action to call.
  if (!m_model) return;
  const double elapsed = Time::preciseUnscaled() - startTime;
  // The cast drops the fraction: with a duration of 15 and 4.3 seconds elapsed, 10.7 shows as 10.
  // The maximum with 0 keeps the text from going negative after the end.
  timeText->SetText(std::to_string(static_cast<int>(std::max(duration - elapsed, 0.0))));
  // Stays true in later frames, so the receiver must bear repeated calls, as
  // InterstitialVideoPanel::EndVideo does.
  if (elapsed > duration) m_onVideoFinished();
  // The delay is measured from Start, not from the first picture. Without isShowSkip the button
  // stays hidden throughout.
  if (m_model->isShowSkip && elapsed >= m_model->videoSkipDelay) skipBtn->gameObject()->SetActive(true);
}

void VideoPlayPanel::OnPlayerEvent(const Ref<engine::VideoPlayer>&, engine::VideoEvent,
                                   engine::VideoError error) {
  if (error == engine::VideoError::None) return;
  // A file that the player cannot read would otherwise stand for the video at every showing.
  VideoCache::Forget(m_model->videoUrl);
  InterstitialEvents::NotifyFailed();
  // A failure leaves by the skip action, which InterstitialVideoPanel binds to the same method as
  // the finish.
  m_onClickSkip();
  Log::Error("Video Play Error===>{}", static_cast<int>(error));
}

void VideoPlayPanel::ToggleSound() {
  // The mark's active state is the only record of the mute here: a hidden mark means sound, so
  // this tap mutes. Start hides the mark to match a player that begins with sound.
  const bool isMuted = !soundBtnMark->gameObject()->activeSelf();
  soundBtnMark->gameObject()->SetActive(isMuted);
  video->player->SetMuted(isMuted);
}

void VideoPlayPanel::Play() {
  InterstitialEvents::ReportClick(*m_model);
  m_onClickPlay();
}

void VideoPlayPanel::Describe(ClassBuilder<VideoPlayPanel>& type) {
  type.Field("video", &VideoPlayPanel::video, kSaved)
      .Field("timeText", &VideoPlayPanel::timeText, kSaved)
      .Field("soundBtn", &VideoPlayPanel::soundBtn, kSaved)
      .Field("soundBtnMark", &VideoPlayPanel::soundBtnMark, kSaved)
      .Field("skipBtn", &VideoPlayPanel::skipBtn, kSaved)
      .Field("skipText", &VideoPlayPanel::skipText, kSaved)
      .Field("blockBtn", &VideoPlayPanel::blockBtn, kSaved)
      .Field("gameIcon", &VideoPlayPanel::gameIcon, kSaved)
      .Field("gameName", &VideoPlayPanel::gameName, kSaved)
      .Field("gameDesc", &VideoPlayPanel::gameDesc, kSaved)
      .Field("playText", &VideoPlayPanel::playText, kSaved);
}

}  // namespace playpen
