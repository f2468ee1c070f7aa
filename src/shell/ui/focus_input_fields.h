#pragma once

#include "engine/canvas/input_field.h"

namespace playpen {

/// Empties the input field on its object whenever that is selected, so that a hint can be its text until
/// then.
class FocusInputFields : public engine::Component, public engine::SelectHandler {
 private:
  void Start() override { inputField = GetComponent<engine::InputField>(); }
  void OnSelect() override {
    if (inputField) inputField->SetText("");
  }

  engine::Ref<engine::InputField> inputField;
};

}  // namespace playpen
