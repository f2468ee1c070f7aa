/*
 * Fills in a reusable button's icon, label and tap action, each only when a value is given.
 */
#include "screens/popups/icon_text_button.h"

namespace playpen {

void IconTextButton::Set(const Ref<Sprite>& iconSprite, const std::string& nameKey, const Action& onClick,
                         int fontSize) {
  if (iconSprite) icon->SetSprite(iconSprite);
  // The size counts only together with a name: an empty `nameKey` with a size of 30 leaves the
  // label unchanged.
  if (!nameKey.empty()) {
    controls::ShowWords(btnName, nameKey);
    if (fontSize != 0) btnName->SetFontSize(static_cast<float>(fontSize));
  }
  if (onClick) controls::SetPressClick(this, onClick);
}

void IconTextButton::Describe(ClassBuilder<IconTextButton>& type) {
  type.Field("btnName", &IconTextButton::btnName, kSaved).Field("icon", &IconTextButton::icon, kSaved);
}

}  // namespace playpen
