/*
 * Edits text at its end for as long as its object is the event system's selection. `OnSelect`
 * turns text entry on, and each frame `Update` then feeds the typed characters to `Type`, which
 * goes through `SetText` as scripts do. Return, a press elsewhere or the loss of interactability
 * end the editing through `OnDeselect`, which reports the result. Disabling ends it without that
 * report.
 */
#include "engine/canvas/input_field.h"

#include "engine/core/text.h"
#include "engine/device/input.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 1;

/// The longest end of the text that fits into the label.
std::string FittingTail(const std::string& whole, const Text& label) {
  // Characters are taken off whole, so one of several UTF-8 bytes is never cut in two.
  const std::u32string characters = text::DecodeUtf8(whole);
  const float room = label.rectTransform()->rect().width - kCaretWidth;
  std::string tail;
  // Grows the tail from the end until it is too wide: with characters 10 wide and a label of 37,
  // the room is 35 and three of them stay. An empty text gives an empty tail.
  for (std::size_t start = characters.size(); start-- > 0;) {
    std::string longer = text::EncodeUtf8(characters.substr(start));
    if (TextLayout::Measure(longer, label.style()).x > room) break;
    tail = std::move(longer);
  }
  return tail;
}

}  // namespace

void InputField::SetText(std::string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  // Before that the label is left alone; `OnEnable` fills it.
  if (isAwake()) ShowText();
  onValueChanged(m_text);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Must precede the deselection: `OnDeselect` then finds no editing and raises no `onEndEdit`.
  StopEditing();
  if (EventSystem::selected() == gameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnSelect() {
  if (!IsInteractable()) return EventSystem::SetSelected(nullptr);
  m_editing = true;
  m_lastActivity = Time::unscaledTime();
  Input::SetTextEntry(true);
  ShowText();
}

void InputField::OnDeselect() {
  if (!m_editing) return;
  StopEditing();
  ShowText();
  onEndEdit(m_text);
}

void InputField::StopEditing() {
  // The exchange lets this be called twice; the second call does nothing.
  if (!std::exchange(m_editing, false)) return;
  Input::SetTextEntry(false);
  if (m_caret) Destroy(std::exchange(m_caret, nullptr)->gameObject());
}

void InputField::Update() {
  if (!m_editing) return;
  if (!IsInteractable()) return EventSystem::SetSelected(nullptr);
  for (char32_t character : text::DecodeUtf8(Input::typedText())) {
    // A return ends the editing midway, so of "ab\ncd" typed in one frame only "ab" is added.
    if (m_editing) Type(character);
  }
  if (m_editing && textComponent) ShowCaret();
}

void InputField::Type(char32_t character) {
  if (character == U'\n') return EventSystem::SetSelected(nullptr);
  std::u32string characters = text::DecodeUtf8(m_text);
  // Counts characters, not bytes, and binds typing only: `SetText` may exceed it, and backspace
  // still works at the limit.
  const bool hasRoom = characterLimit <= 0 || std::ssize(characters) < characterLimit;
  if (character == U'\b' && !characters.empty()) characters.pop_back();
  if (character >= U' ' && hasRoom) characters.push_back(character);
  m_lastActivity = Time::unscaledTime();
  SetText(text::EncodeUtf8(characters));
}

void InputField::ShowText() {
  if (placeholder) placeholder->SetEnabled(m_text.empty());
  if (!textComponent) return;
  textComponent->SetRichText(false);
  textComponent->SetWrap(false);
  // At rest, a label that shrinks its text can show all of it.
  const bool showsAll = !m_editing && textComponent->overflow() == TextOverflow::Shrink;
  textComponent->SetText(showsAll ? m_text : FittingTail(m_text, *textComponent));
}

void InputField::ShowCaret() {
  if (!m_caret) {
    m_caret = GameObject::Create("Caret", textComponent->transform())->AddComponent<Graphic>();
    m_caret->SetRaycastTarget(false);
  }
  const Rect place = textComponent->layout().caret();
  m_caret->SetColor(textComponent->color());
  // Hidden in the second half of each period: shown 0.3 seconds after the last key, hidden at 0.7.
  m_caret->SetCulled(Repeat(Time::unscaledTime() - m_lastActivity, kBlinkSeconds) > kBlinkSeconds / 2);
  m_caret->rectTransform()->SetSizeDelta({kCaretWidth, place.height});
  m_caret->transform()->SetLocalPosition({place.x + kCaretWidth / 2, place.center().y, 0});
}

void InputField::Describe(ClassBuilder<InputField>& type) {
  type.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Property("text", &InputField::text, &InputField::SetText, kSaved | kScript)
      .Property("isFocused", &InputField::isFocused)
      .Event("onValueChanged", &InputField::onValueChanged)
      .Event("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine
