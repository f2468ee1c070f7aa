/*
 * Asks for three random digits that are spelled out in words, and reports success only after the
 * panel has closed. PanelStart draws the digits and wires the keys; each tap goes through OnDigit,
 * which fills the next slot and judges the entry once the third is in. A right entry leads to
 * Pass, a wrong one to Refuse, which clears the slots for another try at the same digits.
 */
#include "screens/popups/parent_control.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "foundation/i18n.h"

namespace playpen {
namespace {

constexpr int kDigitCount = 10;
constexpr float kShakeSeconds = 0.2f;
constexpr engine::ShakeShape kShake{.strength = 30, .vibrato = 50, .randomness = 90};

// Looks up one word per digit, so 4, 0, 7 uses the keys NUM_4, NUM_0 and NUM_7. Chinese gets wider
// gaps between the words.
std::string Spelled(const ParentControlScript::Digits& digits) {
  std::vector<std::string> words;
  for (const int digit : digits) words.push_back(I18N::Get(fmt::format("NUM_{}", digit)));
  const char* pattern = I18N::isChinese() ? "{0}         {1}         {2}" : "{0}     {1}     {2}";
  return text::Fill(pattern, words);
}

}  // namespace

void ParentControlScript::Show(bool /*isChinese*/, const Ref<Transform>& tran) {
  OpenFrom(tran);
}

Routine ParentControlScript::PanelStart() {
  title1->SetText(I18N::Get("PARENT_VERIFY"));
  title2->SetText(I18N::Get("NUM_CONTINUE"));
  targetNums = GenerateNums();
  ClearEntry();
  targetTexts->SetText(Spelled(targetNums));
  for (const Ref<Graphic>& key : numBtns) {
    const std::optional<int> digit = text::ParseInt(key->name());
    // The object's name is the only source of a key's digit, so renaming a key in the template
    // stops the panel here.
    if (!digit) throw engine::Error(fmt::format("The key \"{}\" is not named by its digit", key->name()));
    controls::SetPressClick(key, {this, [this, digit] { OnDigit(*digit); }});
  }
  return BasePanel::PanelStart();
}

ParentControlScript::Digits ParentControlScript::GenerateNums() {
  Digits digits;
  // Each digit is drawn on its own, so the same one can come up twice.
  for (int& digit : digits) digit = engine::Random::Range(0, kDigitCount);
  return digits;
}

std::string ParentControlScript::GetDisplay(int inx) const {
  return displayNums.at(inx) == kEmpty ? " " : std::to_string(displayNums.at(inx));
}

bool ParentControlScript::ValidateInput(const std::string& input) const {
  return input == fmt::format("{0}{1}{2}", targetNums[0], targetNums[1], targetNums[2]);
}

void ParentControlScript::OnDigit(int digit) {
  // A key reacts a moment after its release, so a tap can arrive although the mask is up.
  if (m_refusal.isRunning() || isClosing()) return;
  PlaySound("button");
  // clickCount is the next free slot. It stays below kLength here because the third tap sets it
  // back to 0 before this method returns.
  displayNums.at(clickCount++) = digit;
  std::string entry;
  // All slots are redrawn and the entry is built from the same text. After a first tap on 4 it is
  // "4" and two spaces, which is not judged yet.
  for (int slot = 0; slot < kLength; ++slot) {
    displayText.at(slot)->SetText(GetDisplay(slot));
    entry += GetDisplay(slot);
  }
  if (clickCount < kLength) return;
  clickCount = 0;
  if (ValidateInput(entry)) {
    Pass();
  } else {
    m_refusal = StartRoutine(Refuse());
  }
}

void ParentControlScript::Pass() {
  const auto report = [this] {
    if (!OnValidated) return;
    PlaySound("award");
    OnValidated(true);
  };
  // The report goes into OnClosed, so the caller hears of it after the panel has closed. Handlers
  // that were there already are taken out and added back, not lost.
  const Action earlier = std::exchange(OnClosed, Action(this, report));
  OnClosed.Add(earlier);
  Close();
}

Routine ParentControlScript::Refuse() {
  // The mask and the running m_refusal together keep taps out until the slots are empty again.
  ChangeMask(true, false);
  const auto shake = tween::ShakePosition(container, kShake, kShakeSeconds);
  // From side to side only, like a head that says no.
  shake->OnUpdate([body = container, height = container->anchoredPosition().y] {
    body->SetAnchoredPosition({body->anchoredPosition().x, height});
  });
  co_await shake;
  PlaySound("wrong");
  ClearEntry();
  ChangeMask(false, false);
}

void ParentControlScript::ClearEntry() {
  for (const Ref<Text>& slot : displayText) slot->SetText("");
  displayNums = kNoEntry;
}

void ParentControlScript::Describe(ClassBuilder<ParentControlScript>& type) {
  type.Field("title1", &ParentControlScript::title1, kSaved)
      .Field("title2", &ParentControlScript::title2, kSaved)
      .Field("displayText", &ParentControlScript::displayText, kSaved)
      .Field("numBtns", &ParentControlScript::numBtns, kSaved)
      .Field("targetTexts", &ParentControlScript::targetTexts, kSaved);
}

Ref<ParentControlScript> ParentControlManager::Show(bool isLandscape, const Delegate<void(bool)>& onValidated,
                                                    const Ref<Canvas>& renderCanvas,
                                                    const Ref<Transform>& tran) {
  const auto gate =
      CreatePanel<ParentControlScript>(OrientedName("ParentControl", isLandscape), isLandscape, renderCanvas);
  // Set before the panel opens, since Pass stays silent if there is no handler when it closes.
  gate->OnValidated = onValidated;
  gate->Show(I18N::isChinese(), tran);
  return gate;
}

}  // namespace playpen
