#pragma once

#include "screens/controls.h"

namespace playpen {

/// The parts of a button that offers a reward video. It is bright and pulses while a video is ready, and is
/// grey and still while none is.
struct VideoButton {
  Ref<Image> button;
  Ref<RawImage> icon;
  Ref<Text> waitingText;
  Ref<Text> offerText1;
  Ref<Text> offerText2;
  Ref<Tween> pulse;  ///< May be nothing.

  static bool IsVideoReady();
  /// Starts the endless pulse of a button.
  static Ref<Tween> Pulse(const Ref<Image>& button);

  /// Whether the icon, going by its name, is the one for that state and the present language.
  bool ShowsIcon(bool ready) const;
  void ShowIcon(bool ready) const;
  /// Leaves the texts' alpha alone, as they may be fading.
  void ShowTexts(bool ready) const;
  /// The sprite and the pulse.
  void ShowFace(bool ready) const;
};

}  // namespace playpen
