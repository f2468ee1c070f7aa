#pragma once

#include "foundation/vocabulary.h"

namespace playpen {

/// Keeps the picture to the shape that games are laid out for, with black bars on a wider screen. As a
/// component it does so for the first camera on its object or below.
class AndroidAdapter : public Component {
 public:
  /// Above 1 on a screen that is wider than the standard layout.
  static float GetScreenWidthFit();
  /// Whether the screen is wider than 16:9.
  static bool IsFullScreen();
  /// On such a screen, narrows the enabled cameras to 16:9 and has them clear to black. "CameraBg" keeps its
  /// width; "ScreenShot" and "CameraLoading" are left alone.
  static void SetCameraRect();
  /// Narrows the main camera to the standard layout.
  static void ResetMainCameraRect();

  static void Describe(ClassBuilder<AndroidAdapter>& type);

 private:
  void Awake() override;
};

}  // namespace playpen
