/*
 * Keeps a coin label in step with the count that scripts supply, and animates each difference it
 * can measure. Awake finds the children and fills the label; from then on Update compares the
 * label's text with the count on every frame. A loss sends off a flying copy of "reduce", while a
 * gain sends off a copy of "add", pulses the coin and raises OnCoinAdd.
 */
#include "toolkit/palette/coin_box.h"

#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "toolkit/scene/game_utils/objects.h"
#include "toolkit/scene/game_utils/screen.h"

namespace playpen {

using namespace engine;

namespace {

// GroupThousands puts it in and Update takes it out again before parsing, so both have to use the
// same one.
constexpr const char* kGroupSeparator = ",";
constexpr int kGroupDigits = 3;
// Seconds by which the fade starts after the move, so that the number can be read at first.
constexpr float kFadeDelay = 0.2f;

/// The way of a gain or a loss, from the label that it is copied from.
struct Flight {
  Vector3 from;
  Vector3 to;
  float seconds;
  Ease ease;
  Color color;
};

// The original serves only as a pattern: its copy gets the colour, the text and the offsets, which
// count from the original's local position. The copy is switched on because "add" itself is kept
// hidden, and it destroys itself at the end. Unscaled time lets it finish even while the game's
// time stands still.
void FlyNumber(const Ref<LabelWidget>& original, std::int64_t number, const Flight& flight) {
  if (!original) return;
  const Vector3 origin = original->transform()->localPosition();
  const auto label = Instantiate(original, original->transform()->parent());
  label->SetColor(flight.color);
  label->SetText(std::to_string(number));
  label->transform()->SetLocalPosition(origin + flight.from);
  label->gameObject()->SetActive(true);
  tween::Sequence()
      ->Append(tween::LocalMove(label->transform(), origin + flight.to, flight.seconds)->SetEase(flight.ease))
      ->Join(tween::Fade(label, 0, flight.seconds)->SetDelay(kFadeDelay))
      ->SetUnscaledTime()
      ->OnComplete([object = label->gameObject()] { Destroy(object); });
}

}  // namespace

std::string GroupThousands(int number) {
  std::string digits = std::to_string(number);
  const int firstDigit = number < 0 ? 1 : 0;
  // For 1234567 the commas go in at 4 and then at 1, working from the right so that the earlier
  // positions stay valid. For -123456 the only comma goes in at 4; position 1 is refused, as it
  // would give "-,123,456".
  for (int at = static_cast<int>(digits.size()) - kGroupDigits; at > firstDigit; at -= kGroupDigits) {
    digits.insert(at, kGroupSeparator);
  }
  return digits;
}

Vector3 UI_CoinBox::CoinPosition() const {
  return m_coin ? m_coin->transform()->position() : GameUtils::ErrVector3;
}

void UI_CoinBox::Awake() {
  const Ref<GameObject> box = gameObject();
  m_frame = GameUtils::GetComponent<Widget>(box, "frame", "/");
  m_coin = GameUtils::GetComponent<Widget>(box, "coin", "/");
  m_num = GameUtils::GetComponent<LabelWidget>(box, "num", "/");
  m_add = GameUtils::GetComponent<LabelWidget>(box, "add", "/");
  m_reduce = GameUtils::GetComponent<LabelWidget>(box, "reduce", "/");
  if (m_coin) {
    m_coinTransform = m_coin->transform();
    // Taken before any pulse, so that every pulse can return to this size.
    m_coinDefaultScale = m_coinTransform->localScale();
  }
  // Filled before the first Update where the count is already available, so that the starting
  // count does not fly in as a gain.
  WriteLabel();
  if (m_add) m_add->gameObject()->SetActive(false);
}

void UI_CoinBox::WriteLabel() {
  if (OnGetCoinNumber && m_num) m_num->SetText(GroupThousands(OnGetCoinNumber()));
}

void UI_CoinBox::Update() {
  if (!OnGetCoinNumber || !m_num) return;
  // The label's text is the only record of the count last shown, so anything else that writes to
  // the label alters the next comparison.
  const auto shown = text::ParseInt(text::Replace(m_num->text(), kGroupSeparator, ""));
  const int current = OnGetCoinNumber();
  // Text that is not a number gives an empty result, which equals no count. The label is then
  // rewritten, but without an old value there is no difference to show.
  if (shown == current) return;
  m_num->SetText(GroupThousands(current));
  if (!shown) return;

  // Worked out in 64 bits, because a step from -1 to 2147483647 is one more than an int can hold.
  const std::int64_t change = std::int64_t{current} - *shown;
  if (change < 0) {
    FlyNumber(m_reduce, change,
              {{}, ReduceLabelOffset, ReduceLabelMoveTime, ReduceLabelEase, ReduceLabelColor});
    return;
  }
  // A gain flies from its offset to the label's place, a loss the other way round, from the
  // label's place to its offset.
  FlyNumber(m_add, change, {AddLabelOffset, {}, AddLabelMoveTime, AddLabelEase, AddLabelColor});
  PulseCoin();
  OnCoinAdd();
}

void UI_CoinBox::PulseCoin() {
  tween::Kill(m_coinTransform);
  // Both halves aim at sizes taken from the saved scale, by default 1.1 times it and then the
  // scale itself, for 0.25 seconds each. Repeated pulses therefore do not make the coin grow.
  tween::Sequence()
      ->Append(tween::Scale(m_coinTransform, m_coinDefaultScale * CoinScale, CoinScaleTime / 2)
                   ->SetEase(CoinEase1))
      ->Append(tween::Scale(m_coinTransform, m_coinDefaultScale, CoinScaleTime / 2)->SetEase(CoinEase2))
      ->SetUnscaledTime();
}

void UI_CoinBox::Describe(ClassBuilder<UI_CoinBox>& type) {
  using Self = UI_CoinBox;
  // The parts that Awake fills in are registered with kScript, unlike the settings above them.
  type.Event("OnGetCoinNumber", &Self::OnGetCoinNumber)
      .Event("OnCoinAdd", &Self::OnCoinAdd)
      .Property("CoinPosition", &Self::CoinPosition)
      .Field("CoinEase1", &Self::CoinEase1)
      .Field("CoinEase2", &Self::CoinEase2)
      .Field("CoinScaleTime", &Self::CoinScaleTime)
      .Field("CoinScale", &Self::CoinScale)
      .Field("AddLabelOffset", &Self::AddLabelOffset)
      .Field("AddLabelEase", &Self::AddLabelEase)
      .Field("AddLabelMoveTime", &Self::AddLabelMoveTime)
      .Field("AddLabelColor", &Self::AddLabelColor)
      .Field("ReduceLabelOffset", &Self::ReduceLabelOffset)
      .Field("ReduceLabelEase", &Self::ReduceLabelEase)
      .Field("ReduceLabelMoveTime", &Self::ReduceLabelMoveTime)
      .Field("ReduceLabelColor", &Self::ReduceLabelColor)
      .Field("m_frame", &Self::m_frame, kScript)
      .Field("m_coin", &Self::m_coin, kScript)
      .Field("m_num", &Self::m_num, kScript)
      .Field("m_add", &Self::m_add, kScript)
      .Field("m_reduce", &Self::m_reduce, kScript)
      .Field("m_coinTransform", &Self::m_coinTransform, kScript)
      .Field("m_coinDefaultScale", &Self::m_coinDefaultScale, kScript);
}

}  // namespace playpen
