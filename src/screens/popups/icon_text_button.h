#pragma once

#include "screens/controls.h"

namespace playpen {

/// A button with an icon and a label in the player's language.
class IconTextButton : public Component {
 public:
  Ref<Text> btnName;
  Ref<Image> icon;

  /// What is empty or 0 stays as it was.
  void Set(const Ref<Sprite>& iconSprite, const std::string& nameKey, const Action& onClick, int fontSize);

  static void Describe(ClassBuilder<IconTextButton>& type);
};

}  // namespace playpen
