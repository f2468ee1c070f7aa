/*
 * Plays one cell of the daily bonus, from growing into view to sending its gift across the panel.
 * Awake hides the parts, and Show fills them from a Day, which is kept because later taps and the
 * flight need it. A tap on a claimable cell calls back to the panel and then runs DoGotEffect,
 * which lifts the gift out to the shared gift root. The gift stays there until TakeGiftBack
 * returns it to its plate. SetState changes the look of the cell between these steps.
 */
#include "screens/bonus/bonus_item.h"

namespace playpen::DailyBonus {
namespace {

using controls::SetScale;
using controls::SetShown;
using engine::kEndlessLoops;
using engine::LoopType;

// Sorting orders.
constexpr int kTrailOrder = 4;
constexpr int kFlyingGiftOrder = 5;
constexpr int kTodayEffectOrder = 50;

constexpr float kGiftShareOfPlate = 0.95f;
constexpr float kCellGrowSeconds = 0.35f;
constexpr float kGiftGrowSeconds = 0.25f;
constexpr float kTickSeconds = 0.25f;
constexpr Vector3 kFullTurn{0, 0, 360};
constexpr float kTurnSeconds = 2;
constexpr engine::ShakeShape kWobble{.strength = 0.3f, .vibrato = 50, .randomness = 0};
constexpr float kWobbleSeconds = 0.3f;

constexpr Vector2 kLandingPlace{0, 35};
constexpr float kFlightSeconds = 0.7f;
constexpr float kGlowInSeconds = 0.3f;
constexpr Color kDimmedGlow = engine::kWhite * 0.7f;
constexpr float kGlowSwingSeconds = 1;

}  // namespace

void ShowEffect(const Ref<SortLayerHelperScript>& effect, const std::string& layerName, int order) {
  SetShown(effect, true);
  effect->SetLayerName(layerName);
  effect->SetLayerValue(order);
}

// The parts start at scale 0 because Show and SetGotState only animate up to 1.
void BonusItemScript::Awake() {
  SetScale(this, 0);
  SetScale(rightMark, 0);
  if (lightBg) SetShown(lightBg, false);
  SetShown(mask, false);
  SetShown(item, true);
  SetScale(item, 0);
  SetShown(blockBgGlow, false);
}

Routine BonusItemScript::Show(Day day) {
  m_day = day;
  mState = day.state;
  nameOfDay->SetFont(day.font);
  nameOfDay->SetText(day.nameOfDay);
  nameOfDay->SetColor(day.nameOfDayColor);
  controls::ShowPicture(item, day.itemIcon);
  controls::FitPicture(item, itemBg->rectTransform()->rect().size(), kGiftShareOfPlate);
  controls::SetClick(this, {this, &BonusItemScript::OnTap});
  // Saved before Highlight swaps the sprites; taken later, the highlighted pair would pass for the
  // cell's own and SetGotState would put it back.
  blockBgSprite = blockBg->sprite();
  itemBgSprite = itemBg->sprite();
  if (mState == ItemState::PreGot) {
    SetShown(blockBgGlow, true);
    Highlight();
  }

  tween::Scale(transform(), 1.f, kCellGrowSeconds)->SetEase(Ease::OutBack);
  const auto grow = tween::Scale(item->transform(), 1.f, kGiftGrowSeconds)->SetEase(Ease::OutCubic);
  // Only the gift is awaited: what follows starts after 0.25 s, while the cell itself grows until
  // 0.35 s. The breathing has to wait, since it drives the same scale.
  co_await grow;
  controls::Breathe(item, kGiftBreath);
  if (mState == ItemState::PreGot && lightBg) {
    SetShown(lightBg, true);
    // Linear, so that one turn runs into the next without a change of speed.
    tween::LocalRotate(lightBg->transform(), kFullTurn, kTurnSeconds, engine::RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(kEndlessLoops);
  } else if (mState == ItemState::Got) {
    const Routine tick = SetGotState();
    co_await tick;
  }
  // For a day already claimed this comes after the tick has bounced in.
  day.onShowFinished();
}

void BonusItemScript::Highlight() {
  blockBg->SetSprite(m_day.blockBgSprite);
  itemBg->SetSprite(m_day.itemBgSprite);
  ShowEffect(giftDay, m_day.layerName, kTodayEffectOrder);
}

Routine BonusItemScript::SetGotState() {
  blockBg->SetSprite(blockBgSprite);
  itemBg->SetSprite(itemBgSprite);
  SetShown(mask, true);
  const auto bounce = tween::Scale(rightMark->transform(), 1.f, kTickSeconds)->SetEase(Ease::OutBounce);
  co_await bounce;
}

void BonusItemScript::SetState(ItemState state) {
  // Relies on Got being the lowest value of the enum and Normal the highest. Normal passes the
  // check but changes only mState, not the look.
  if (state < ItemState::Got || state > ItemState::Normal)
    throw engine::Error("Argument out of range: state");
  mState = state;
  if (state == ItemState::Got) {
    SetShown(giftDay, false);
    StartRoutine(SetGotState());
  } else if (state == ItemState::PreGot) {
    Highlight();
    SetShown(mask, false);
    SetScale(rightMark, 0);
  }
}

void BonusItemScript::OnTap() {
  if (mState == ItemState::Normal) return Wobble();
  // mState is left at PreGot here; whoever handles clickCallback moves it on through SetState. The
  // callback runs before the gift takes off.
  if (mState == ItemState::PreGot) {
    m_day.clickCallback();
    if (lightBg) {
      controls::KillTweens(lightBg);
      SetShown(lightBg, false);
    }
    StartRoutine(DoGotEffect());
  }
  SetShown(giftDay, false);
}

void BonusItemScript::Wobble() {
  const auto touchArea = GetComponent<Graphic>();
  // Taps are off for the 0.3 s of the shake, so that a second shake cannot start from a scale the
  // first has bent.
  touchArea->SetRaycastTarget(false);
  tween::ShakeScale(item->transform(), kWobble, kWobbleSeconds)
      ->SetEase(Ease::InOutBack)
      ->OnComplete([touchArea] { touchArea->SetRaycastTarget(true); });
}

void BonusItemScript::LiftGift() {
  const Ref<RectTransform> gift = item->rectTransform();
  // Stops the breathing, which would go on changing the scale that is about to be folded into the
  // size.
  tween::Kill(gift);
  gift->SetParent(m_day.giftRoot);
  // It looks as large as it did in the cell, but by its size rather than its scale.
  gift->SetSize(gift->rect().size() * Vector2(gift->localScale()));
  SetScale(gift, 1);

  // A canvas of its own puts the gift at order 5, just above its trail at 4. An existing one is
  // reused, and TakeGiftBack switches its override off.
  const auto canvas = item->gameObject()->GetOrAddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(m_day.layerName);
  canvas->SetSortingOrder(kFlyingGiftOrder);
  ShowEffect(giftFly, m_day.layerName, kTrailOrder);
}

Routine BonusItemScript::DoGotEffect() {
  const auto glow = m_day.giftRoot->GetComponent<Graphic>();
  // The glow belongs to the shared gift root and may still be swinging from an earlier claim, as
  // that loop has no end.
  tween::Kill(glow);
  glow->SetColor(engine::kWhite.WithAlpha(0));
  LiftGift();

  const Ref<RectTransform> gift = item->rectTransform();
  const Vector2 size = controls::FittedSize(item, C::ITEM_BOUND);
  tween::Property(gift, "sizeDelta", size, kFlightSeconds)->SetEase(Ease::Linear);
  // Size and position take the same 0.7 s, so awaiting the flight covers both.
  const auto flight = tween::Property(gift, "anchoredPosition", kLandingPlace, kFlightSeconds);
  flight->SetEase(Ease::OutExpo);
  co_await flight;

  controls::Breathe(item, kGiftBreath);
  SetShown(giftFly, false);
  const auto glowIn = tween::Tint(glow, engine::kWhite, kGlowInSeconds);
  co_await glowIn;
  // Not awaited, since an endless loop would never let the routine reach the callback.
  tween::Tint(glow, kDimmedGlow, kGlowSwingSeconds)
      ->SetEase(Ease::InOutSine)
      ->SetLoops(kEndlessLoops, LoopType::Yoyo);
  // The handler may return an empty routine, and then there is nothing to wait for.
  if (const Routine settled = m_day.onGiftFinishMove()) co_await settled;
}

bool BonusItemScript::TakeGiftBack(Vector2 bound) {
  item->transform()->SetParent(itemBg->transform(), false);
  // By now the gift is back under its plate, but without a picture it is neither centred nor
  // fitted.
  if (!item->texture()) return false;
  item->transform()->SetLocalPosition({});
  controls::FitPicture(item, bound);
  if (const auto canvas = item->GetComponent<Canvas>()) canvas->SetOverrideSorting(false);
  return true;
}

void BonusItemScript::Describe(ClassBuilder<BonusItemScript>& type) {
  using Self = BonusItemScript;
  type.Name("BonusItemScript")
      .Field("blockBg", &Self::blockBg, kSaved)
      .Field("blockBgGlow", &Self::blockBgGlow, kSaved)
      .Field("item", &Self::item, kSaved)
      .Field("itemBg", &Self::itemBg, kSaved)
      .Field("lightBg", &Self::lightBg, kSaved)
      .Field("mask", &Self::mask, kSaved)
      .Field("nameOfDay", &Self::nameOfDay, kSaved)
      .Field("rightMark", &Self::rightMark, kSaved)
      .Field("giftFly", &Self::giftFly, kSaved)
      .Field("giftDay", &Self::giftDay, kSaved);
}

}  // namespace playpen::DailyBonus
