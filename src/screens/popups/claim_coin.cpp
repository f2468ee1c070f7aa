/*
 * Shows an offer of coins for a watched video and reports the outcome through a delegate. `Show`
 * fills in the contents and opens the panel, `PanelStart` connects the buttons, and `Update` polls
 * whether a video is ready to switch the button's look. A tap starts the video, and the event of
 * its closing leads to `OnVideoPlayed`.
 */
#include "screens/popups/claim_coin.h"

#include "shell/bridge/native_bridge.h"
#include "shell/bridge/reward_video.h"

namespace playpen {
namespace {

constexpr float kDeclineDelay = 2;
constexpr float kDeclineGrowSeconds = 0.3f;

}  // namespace

void ClaimCoinScript::Show(const Ref<Texture>& coinTex, const Delegate<void(int)>& onVideoPlayedCallback,
                           int count, const Ref<Transform>& tran) {
  // Starts with the text for no video; `Update` changes it once one is ready.
  SetBtnText(false);
  controls::ShowPicture(coinIcon, coinTex);
  coinIcon->SetNativeSize();
  OnVideoPlayed = onVideoPlayedCallback;
  controls::ShowWords(coinText, "WANT_MORE_COINS");
  countText->SetText(fmt::format("+{}", count));
  OpenFrom(tran);
}

Routine ClaimCoinScript::PanelStart() {
  controls::ShowWords(closeTextBtn, "NO_THANKS");
  controls::SetClick(closeTextBtn, {this, [this] { CloseWith(closeTextBtn); }});
  controls::SetScale(closeTextBtn, 0);
  // Grows from the scale of 0 set above, so the decline text can't be seen for 2 seconds and
  // reaches full size at about 2.3.
  tween::Scale(closeTextBtn->transform(), 1.f, kDeclineGrowSeconds)
      ->SetDelay(kDeclineDelay)
      ->SetEase(Ease::OutBack);

  // Stays hidden until `OnOpenReady` shows it.
  controls::SetShown(getBtn, false);
  controls::SetClick(getBtn, {this, &ClaimCoinScript::OnClickGet});
  getBtnAnim = VideoButton::Pulse(getBtn);
  QVUtils::events().OnGetFreeRewardVideoClose.Add(this, &ClaimCoinScript::OnFreeRewardVideoClose);
  return BasePanel::PanelStart();
}

void ClaimCoinScript::UpdateGetBtnState(bool isNetworkOK) {
  SetBtnText(isNetworkOK);
  const VideoButton button = videoButton();
  // `Update` calls this over and over, so the icon is switched only when its state differs from
  // the wanted one.
  if (!button.ShowsIcon(isNetworkOK)) button.ShowIcon(isNetworkOK);
  button.ShowFace(isNetworkOK);
}

void ClaimCoinScript::OnClickGet() {
  if (!VideoButton::IsVideoReady()) return;
  OnStartPlayGetFreeRewardVideo();
  QVUtils::PlayGetFreeRewardVideo(mClaimCoin, true);
}

void ClaimCoinScript::OnFreeRewardVideoClose(const std::string& getFreeLockKey, int /*rewarded*/) {
  // The result comes from the lock state of the key, not from the `rewarded` argument: unlocked
  // gives 1, otherwise 0.
  OnVideoPlayed(QVUtils::IsGetFreeUnlocked(getFreeLockKey) ? 1 : 0);
}

void ClaimCoinScript::Describe(ClassBuilder<ClaimCoinScript>& type) {
  using Self = ClaimCoinScript;
  type.Field("getBtn", &Self::getBtn)
      .Field("btnText", &Self::btnText)
      .Field("btnText1", &Self::btnText1)
      .Field("btnText2", &Self::btnText2)
      .Field("countText", &Self::countText)
      .Field("coinText", &Self::coinText)
      .Field("closeTextBtn", &Self::closeTextBtn)
      .Field("videoIcon", &Self::videoIcon)
      .Field("coinIcon", &Self::coinIcon)
      .Event("OnVideoPlayed", &Self::OnVideoPlayed)
      .Event("OnStartPlayGetFreeRewardVideo", &Self::OnStartPlayGetFreeRewardVideo)
      .Method("Show", &Self::Show);
}

Ref<ClaimCoinScript> ClaimCoinManager::Show(bool isLandscape, const Ref<Texture>& coinTex, int coinCount,
                                            const Delegate<void(int)>& onVideoPlayed,
                                            const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran) {
  const auto panel = CreatePanel<ClaimCoinScript>(OrientedName("ClaimCoin", isLandscape), isLandscape,
                                                  renderCanvas, kRaisedPanelPosition);
  // The callback and the count change places between this function's parameters and those of the
  // panel's `Show`.
  panel->Show(coinTex, onVideoPlayed, coinCount, tran);
  return panel;
}

}  // namespace playpen
