#pragma once

#include "engine/scene/component.h"

namespace playpen {

/// The launch picture, in front of everything while the first scenes load. It brings its own camera.
class StaticSplash : public engine::Component {
 public:
  /// Covers the screen with "Default-Landscape.png" or "Default-Portrait.png" from that folder of the
  /// streaming assets, or with white when the picture is missing. There can be only one at a time.
  static void Show(const std::string& splashPath);
  /// Fades it out. Another may be shown at once.
  static void Hide();

 private:
  void Awake() override;
  void FadeOut();

  engine::Ref<engine::GameObject> mSplashQuad;
};

}  // namespace playpen
