#pragma once

#include "engine/canvas/image.h"
#include "promotion/display_models.h"

namespace playpen {

/// Cross-fades the raw image on its object to another promoted icon every three seconds. That image needs the
/// built-in material "Materials/CrossFade".
class IconScript : public Component {
 public:
  using Source = Delegate<Ref<DisplayModel>()>;
  static constexpr float INTERVAL = 3;

  Ref<engine::Image> newIcon;  ///< The badge of a new app.

  /// Shows `defaultIcon` until `action` answers a picture that has a name.
  void SetAction(Source action, const Ref<engine::Texture>& defaultIcon);
  /// Asks the action once, and ignores its answer.
  void OnClicked() const { mGetTextureAction(); }

  static void Describe(ClassBuilder<IconScript>& type);

 private:
  void Update() override;
  void ChangePicture();
  void Fade(const Ref<engine::Texture>& from, const Ref<engine::Texture>& to);

  Source mGetTextureAction;
  Ref<engine::Material> mMat;  ///< The icon's own copy.
  Ref<engine::Texture> targetTex;
  float m_sinceChange = 2 * INTERVAL;  ///< Overdue, so that the first frame brings a change.
  float m_progress = 0;
};

}  // namespace playpen
