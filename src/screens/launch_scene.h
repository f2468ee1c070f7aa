#pragma once

#include "engine/animation/canvas_skeleton.h"
#include "engine/canvas/slider.h"
#include "screens/controls.h"

namespace playpen {

/// The first screen: the layout of the player's language, with a bar that the scripts fill as the app loads.
class LaunchSceneScript : public Component {
 public:
  Ref<RectTransform> Panel_EN;
  Ref<RectTransform> Panel_CN;
  Ref<engine::Slider> ProgressBar_EN;
  Ref<engine::Slider> ProgressBar_CN;
  Ref<engine::CanvasSkeleton> Loading_EN;  ///< The figure that runs along the bar.
  Ref<engine::CanvasSkeleton> Loading_CN;
  Ref<Text> LoadingText_EN;
  Ref<Text> LoadingText_CN;
  Ref<Text> HealthText;
  Ref<Text> CopyRightText;

  /// Moves the bar and the figure to `p`, from 0 to 1.
  void ProgressTo(float p);

  static void Describe(ClassBuilder<LaunchSceneScript>& type);

 private:
  void Start() override;
  void OnDestroy() override;
  void ChooseLayout();
  void FollowBar();
  Routine AnimateCaption();

  // Of the chosen layout.
  Ref<engine::Slider> ProgressBar;
  Ref<engine::CanvasSkeleton> Loading;
  Ref<Text> LoadingText;
  Vector2 sourcePos;  ///< Of the figure, while the bar is empty.
  float progressBarWidth = 0;
};

}  // namespace playpen
