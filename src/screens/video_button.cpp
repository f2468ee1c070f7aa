/*
 * Draws the ready and waiting looks of a reward-video button on parts that its owner supplies. The
 * Show methods take the state as an argument and don't ask IsVideoReady themselves, so one answer
 * can serve a whole redraw. ShowsIcon tells beforehand whether ShowIcon has anything to change.
 */
#include "screens/video_button.h"

#include "engine/asset/resources.h"
#include "engine/core/text.h"
#include "foundation/i18n.h"
#include "shell/bridge/reward_video.h"

namespace playpen {
namespace {

constexpr const char* kWaitingSuffix = "_s";
constexpr const char* kChineseSuffix = "_cn";
constexpr Color kWaitingColor{0.286f, 0.286f, 0.286f};
constexpr Color kOfferColor{0.67f, 0.396f, 0.09f};
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.3f;

void ShowLabel(const Ref<Text>& label, bool shown, const char* key, Color color) {
  label->SetFont(I18N::Font(true));
  label->SetText(shown ? I18N::Get(key) : "");
  if (shown) label->SetColor(color.WithAlpha(label->color().a));
}

}  // namespace

bool VideoButton::IsVideoReady() {
  return QVUtils::IsGetFreeRewardVideoReady("");
}

Ref<Tween> VideoButton::Pulse(const Ref<Image>& button) {
  return tween::Scale(button->transform(), kPulseScale, kPulseSeconds)
      ->SetEase(Ease::Linear)
      ->SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
      ->KeepAfterCompletion();
}

bool VideoButton::ShowsIcon(bool ready) const {
  // An icon without a texture fits neither state, so it still gets its first one.
  if (!icon->texture()) return false;
  const std::string& name = icon->texture()->name();
  // Both marks have to agree: for a ready video in Chinese "ads_cn" fits, while "ads" and
  // "ads_s_cn" don't.
  return text::Contains(name, kChineseSuffix) == I18N::isChinese() &&
         text::Contains(name, kWaitingSuffix) == !ready;
}

void VideoButton::ShowIcon(bool ready) const {
  // Waiting in Chinese gives "ClaimCoin/ads_s_cn". ShowsIcon looks for these same suffixes.
  const std::string name =
      fmt::format("ClaimCoin/ads{}{}", ready ? "" : kWaitingSuffix, I18N::isChinese() ? kChineseSuffix : "");
  icon->SetTexture(engine::Resources::Load<engine::Texture2D>(name));
}

void VideoButton::ShowTexts(bool ready) const {
  ShowLabel(waitingText, !ready, "CONNECTING", kWaitingColor);
  ShowLabel(offerText1, ready, "GET_FREE1", kOfferColor);
  ShowLabel(offerText2, ready, "GET_FREE2", kOfferColor);
}

void VideoButton::ShowFace(bool ready) const {
  button->SetSprite(engine::Resources::Load<Sprite>(ready ? "ClaimCoin/f04" : "ClaimCoin/f03"));
  if (!pulse) return;
  if (ready) {
    pulse->Play();
  } else {
    pulse->Pause();
  }
}

}  // namespace playpen
