/*
 * Plays the gift box: it grows in, waits for a tap and reveals a gift, then reveals another for
 * each box won by a video. The tap leads to OpenBox, and both OpenBox and OpenOneMoreBox end in
 * RevealBoxGift. Its routine is held in m_reveal so that a later reveal can cut it short.
 * mToOpenIndex is reported with each claim and also chooses the picture and the coins.
 */
#include "foundation/constants.h"
#include "screens/bonus/daily_bonus.h"

namespace playpen::DailyBonus {
namespace {

constexpr int kBoxTrack = 1;
constexpr float kBoxScale = 0.8f;
constexpr float kBoxGrowSeconds = 0.3f;

// How long the box rattles before it opens.
constexpr float kRattleAfterTap = 1.3f;
constexpr float kRattleAfterVideo = 0.6f;

constexpr float kGiftGrowSeconds = 0.83f;
constexpr Vector2 kBelowTheScreen{0, -2000};
constexpr float kDropDelay = 0.2f;
constexpr float kDropSeconds = 0.5f;
constexpr float kDeclineDelay = 0.4f;

}  // namespace

Routine DailyBonusMainScript::ShowBox() {
  PrepareOffer(Mode::Box, boxPanelTitle);
  fingerHint->HideFinger();
  controls::SetShown(boxGiftRoot, false);
  boxPanel->SetActive(true);
  controls::SetShown(boxAnim, true);
  controls::SetScale(boxAnim, 0);
  const auto grow = tween::Scale(boxAnim->transform(), kBoxScale, kBoxGrowSeconds)->SetEase(Ease::OutBack);
  co_await grow;

  // Set after the growth, so a tap on the growing box does not open it.
  controls::SetClick(boxAnim, {this, &DailyBonusMainScript::OpenBox});
  boxAnim->animationState()->SetAnimation(kBoxTrack, "aniIdle", true);
  fingerHint->SetFingerClickTarget(boxAnim->transform(), {});
  co_await G::TwoSeconds;
  WireOffer(Mode::Box);
}

void DailyBonusMainScript::OpenBox() {
  // Cleared first, since a second tap would report the claim again and start a second reveal.
  controls::SetClick(boxAnim, nullptr);
  ReportClaim(mToOpenIndex, ClaimFrom::Box);
  PlaySound("Common_021");
  // Only the date is saved: the day count stays as it is, unlike with SetItemGot.
  C::SaveClaimedDate();
  m_reveal = StartRoutine(RevealBoxGift(mToOpenIndex == 0 ? 0 : kRattleAfterTap));
}

void DailyBonusMainScript::OpenOneMoreBox() {
  ReportClaim(++mToOpenIndex, ClaimFrom::BoxMore);
  // The video may have been asked for in the middle of the last reveal.
  m_reveal.Stop();
  // An interrupted reveal may leave the box falling, the gift growing or breathing and the two
  // controls fading. Those tweens would fight the values that the new reveal sets.
  const Ref<Component> moving[] = {boxAnim, boxGiftRoot, giftItem, boxCloseBtn, boxThanksBtn};
  for (const Ref<Component>& part : moving) controls::KillTweens(part);
  m_reveal = StartRoutine(RevealBoxGift(kRattleAfterVideo));
}

// Wraps around: with 3 pictures, mToOpenIndex 4 gives 4 % 3 = 1. The check for an empty list
// avoids a division by zero.
size_t DailyBonusMainScript::BoxOpenIndex() const {
  return boxGiftIcons.empty() ? 0 : mToOpenIndex % boxGiftIcons.size();
}

void DailyBonusMainScript::ShowBoxGift() {
  const size_t index = BoxOpenIndex();
  controls::SetShown(giftItem, true);
  controls::ShowPicture(giftItem, boxGiftIcons.empty() ? nullptr : boxGiftIcons[index]);
  giftItem->SetColor(engine::kWhite);
  controls::FitPicture(giftItem, giftBound());
  controls::SetScale(giftItem, 1);
  mTheGift = giftItem;

  // Amounts follow the wrapped index: with 3 pictures and 2 amounts, the third gift has 0 coins
  // and its label is hidden.
  const int coins = index < coinNums.size() ? coinNums[index] : 0;
  controls::SetShown(boxCoinText, coins > 0);
  boxCoinText->SetText(fmt::format("+ {}", coins));
  boxCoinText->SetFont(C::GetFont());
  controls::SetShown(boxGiftRoot, true);
}

Routine DailyBonusMainScript::RevealBoxGift(float delay) {
  PresentOffer(Mode::Box);
  boxCloseBtn->SetColor(boxThanksBtn->color());
  // The gift is made ready and active now, but stays invisible at scale 0 until the box opens.
  controls::SetScale(boxGiftRoot, 0);
  fingerHint->HideFinger();
  PlaySound("bling1");
  ShowBoxGift();

  const Ref<RectTransform> box = boxAnim->rectTransform();
  // The previous reveal may have left the box below the screen.
  box->SetAnchoredPosition({});
  if (delay != 0) {
    boxAnim->animationState()->SetAnimation(kBoxTrack, "aniIdle", false);
    co_await WaitForSeconds(delay);
  }
  boxAnim->animationState()->SetAnimation(kBoxTrack, "aniOpen", false);
  const auto grow = tween::Scale(boxGiftRoot, 1.f, kGiftGrowSeconds)->SetEase(Ease::OutBack);
  co_await grow;

  SetMask(false);
  controls::Breathe(giftItem, kGiftBreath);
  const auto drop = tween::Property(box, "anchoredPosition", kBelowTheScreen, kDropSeconds);
  drop->SetEase(Ease::InBack)->SetDelay(kDropDelay);
  co_await drop;

  PlaySound(C::GetSoundName(C::AUDIO_CHEERS_BOX));
  tween::Fade(boxCloseBtn, 1, kFadeSeconds)->SetDelay(kDeclineDelay);
  // Both fades have the same delay and length, so waiting for this one, 0.4 + 0.5 seconds, covers
  // the other.
  const auto fadeIn = tween::Fade(boxThanksBtn, 1, kFadeSeconds)->SetDelay(kDeclineDelay);
  co_await fadeIn;
  PointAtOffer(Mode::Box);
}

}  // namespace playpen::DailyBonus
