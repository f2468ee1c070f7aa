/*
 * Runs the day cells: they appear in turn, a tap claims the day that is due, and a further claim
 * takes the last gift back before the next one flies in. ClaimToday blocks touches, and
 * OnGiftSettled, called when a cell's gift has finished moving, either presents the offer and
 * frees them or closes the panel. The claimed day is kept in the preferences, so each claim moves
 * it on first and the cells are then redrawn from it.
 */
#include "foundation/constants.h"
#include "foundation/i18n.h"
#include "screens/bonus/daily_bonus.h"

namespace playpen::DailyBonus {
namespace {

constexpr Vector3 kFingerAtGift{0.3f, -0.4f, 0};
constexpr float kWithdrawSeconds = 0.2f;

}  // namespace

Routine DailyBonusMainScript::ShowDays() {
  controls::SetShown(dayPanel, true);
  if (const auto canvas = dayPanel->transform()->GetChild(0)->GetComponent<Canvas>()) {
    canvas->SetSortingLayerName(m_layerName);
  }
  PrepareOffer(Mode::Days, panelTitle);
  WireOffer(Mode::Days);
  giftPanel->SetActive(false);

  for (int index = 0; index < std::ssize(days); ++index) {
    ShowDay(index);
    co_await C::QuarterSecond;
  }
  // Before the first claim GotDayInx is -1, which gives cell 0. After the last day at() would
  // throw, so this mode needs a day that is still unclaimed.
  const Ref<BonusItemScript> theDay = days.at(C::GotDayInx() + 1);
  mTheGift = theDay->item;
  fingerHint->SetFingerClickTarget(mTheGift->transform(), kFingerAtGift);
  co_await NextFrame();
}

void DailyBonusMainScript::ShowDay(int index) {
  const BonusItemScript::Day day{
      .layerName = m_layerName,
      .font = I18N::Font(true),
      .nameOfDay = C::GetNameOfDay(index),
      .nameOfDayColor = C::GetNameOfDayColor(index),
      .itemIcon = index < std::ssize(itemIcons) ? itemIcons[index] : nullptr,
      .state = C::GetItemState(index),
      .blockBgSprite = blockBg,
      .itemBgSprite = itemBg,
      .giftRoot = giftRoot,
      .clickCallback = {this, &DailyBonusMainScript::ClaimToday},
      .onGiftFinishMove = {this, &DailyBonusMainScript::OnGiftSettled},
      .onShowFinished = nullptr,
  };
  // Not awaited, so one cell may still be appearing when the next starts.
  StartRoutine(days[index]->Show(day));
}

void DailyBonusMainScript::ClaimToday() {
  SetMask(true);
  // Comes before the report and the redraw, which both read the index it advances: the first claim
  // moves it from -1 to 0 and reports 0.
  C::SetItemGot();
  ReportClaim(C::GotDayInx(), ClaimFrom::Day);
  RefreshDays();
  giftPanel->SetActive(true);
  PlaySound("bling1");
  fingerHint->HideFinger();
}

void DailyBonusMainScript::RefreshDays() {
  for (int index = 0; index < std::ssize(days); ++index) days[index]->SetState(C::GetItemState(index));
}

Routine DailyBonusMainScript::OnGiftSettled() {
  PlaySound(C::GetSoundName(C::AUDIO_CHEERS_GIFT));
  // With five cells, index 4 is the last, and there is no further day to offer.
  if (C::GotDayInx() >= std::ssize(days) - 1) {
    OfferOf(Mode::Days).SetShown(false);
    // The panel's own routine: the cell that runs this one is switched off on the way.
    StartRoutine(Close());
    co_return;
  }
  PresentOffer(Mode::Days);
  controls::SetScale(closeBtn, 0);
  PointAtOffer(Mode::Days);
  co_await G::TwoSeconds;
  const auto fadeIn = tween::Fade(thanksBtn, 1, kFadeSeconds);
  co_await fadeIn;
  tween::Scale(closeBtn->transform(), 1.f, kFadeSeconds)->SetEase(Ease::OutBack);
  co_await NextFrame();
  SetMask(false);
}

Routine DailyBonusMainScript::ClaimOneMoreDay() {
  // A tween still running on the button would overwrite the zero scale.
  controls::KillTweens(getMoreBtn);
  controls::SetScale(getMoreBtn, 0);
  const auto withdraw = tween::Fade(thanksBtn, 0, kWithdrawSeconds);
  co_await withdraw;
  co_await NextFrame();

  if (days.at(C::GotDayInx())->TakeGiftBack(giftBound())) {
    // Fetched before the claim moves the index: with day 1 claimed this is cell 2, but after
    // SetItemGot the same expression would give cell 3.
    const Ref<BonusItemScript> next = days.at(C::GotDayInx() + 1);
    C::SetItemGot();
    ReportClaim(C::GotDayInx(), ClaimFrom::DayMore);
    // Before the flight, since after the last day the panel closes at its end.
    mTheGift = next->item;
    RefreshDays();
    const Routine flight = next->DoGotEffect();
    co_await flight;
  }
  SetMask(false);
}

}  // namespace playpen::DailyBonus
