/*
 * Keeps the UI a fixed number of units high by fitting the touch cameras below it to that height,
 * and answers how many units a screen pixel covers.
 */
#include "engine/widgets/widget_root.h"

#include <algorithm>

#include "engine/device/screen.h"
#include "engine/widgets/touch_camera.h"

namespace engine {

void WidgetRoot::SetHeight(int height) {
  m_height = std::max(height, 1);
  // Before that, `Awake` is still to come and fits them itself.
  if (isAwake()) FitCameras();
}

float WidgetRoot::pixelSizeAdjustment() const {
  // A height of 768 on a screen of 1536 pixels gives 0.5.
  return static_cast<float>(m_height) / static_cast<float>(std::max(Screen::height(), 1));
}

void WidgetRoot::FitCameras() const {
  for (const auto& touchCamera : GetComponentsInChildren<TouchCamera>(true)) {
    if (const auto camera = touchCamera->GetComponent<Camera>()) {
      // The orthographic size is half the view's height, so 768 gives 384.
      camera->SetOrthographicSize(static_cast<float>(m_height) / 2);
    }
  }
}

void WidgetRoot::Describe(ClassBuilder<WidgetRoot>& type) {
  type.Property("height", &WidgetRoot::height, &WidgetRoot::SetHeight, kSaved | kScript)
      .Property("pixelSizeAdjustment", &WidgetRoot::pixelSizeAdjustment);
}

}  // namespace engine
