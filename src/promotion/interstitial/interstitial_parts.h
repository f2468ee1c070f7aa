#pragma once

#include "foundation/vocabulary.h"

// What the interstitial screens and their templates are made of.

namespace playpen {

enum class PressEffect { None, Shrink };

/// Calls `onTap` a moment after a finger has left the component's object.
void OnTap(const Ref<Component>& part, PressEffect effect, const Action& onTap);

/// Crops the raw image on its object to the rectangle's proportions, so that a server's picture of any shape
/// fills it without being stretched.
class CropToFill : public Component {
 private:
  void LateUpdate() override;
};

/// Makes the raw image on its object say, in the app's language, that this is an advertisement.
class AdMark : public Component {
 private:
  void Start() override;
};

}  // namespace playpen
