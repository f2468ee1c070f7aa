#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The top of a widget UI, as in the template "Prefabs/UIRoot". The screen is always `height` UI units high,
/// and as wide as its shape makes it; a UI unit is a world unit.
class WidgetRoot : public Component {
 public:
  int height() const { return m_height; }
  void SetHeight(int height);

  /// UI units for each screen pixel.
  float pixelSizeAdjustment() const;

  static void Describe(ClassBuilder<WidgetRoot>& type);

 private:
  void Awake() override { FitCameras(); }
  void FitCameras() const;

  int m_height = 768;
};

}  // namespace engine
