#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"

namespace engine {

/// One line of text that can be typed at its end. A press begins editing; return or a press elsewhere ends
/// it.
class InputField : public Selectable, public SelectHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  ///< Shown while the text is empty.
  int characterLimit = 0;    ///< Of typing; 0 for none.
  Delegate<void(std::string)> onValueChanged;
  Delegate<void(std::string)> onEndEdit;

  const std::string& text() const { return m_text; }
  void SetText(std::string text);
  bool isFocused() const { return m_editing; }

  void OnSelect() override;
  void OnDeselect() override;

  static void Describe(ClassBuilder<InputField>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Type(char32_t character);
  void StopEditing();
  void ShowText();
  void ShowCaret();

  std::string m_text;
  bool m_editing = false;
  float m_lastActivity = 0;  ///< Unscaled time; the caret blinks from then.
  Ref<Graphic> m_caret;
};

}  // namespace engine
