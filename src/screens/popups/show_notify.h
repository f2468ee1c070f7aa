#pragma once

#include "screens/base_panel.h"

namespace playpen {

/// A notice made of three pictures, with a button that leads on. The button leaves it open.
class ShowNotifyScript : public BasePanel {
 public:
  // Each picture is fitted into the rectangle that the template gives it.
  Ref<RawImage> title;
  Ref<RawImage> info;
  Ref<RawImage> mainImage;
  Ref<Text> btnText;  ///< A child of the button.

  void Show(const Ref<Texture>& mainTex, const Ref<Texture>& titleTex, const Ref<Texture>& infoTex,
            const Action& onClickGo, const Ref<Transform>& tran);

  static void Describe(ClassBuilder<ShowNotifyScript>& type);

 private:
  Routine PanelStart() override;
  Routine DoBtnActions() override;
  Ref<Transform> btnTran() const { return btnText->transform()->parent(); }
};

namespace ShowNotifyManager {

Ref<ShowNotifyScript> Show(const Ref<Texture>& mainTex, const Ref<Texture>& title, const Ref<Texture>& info,
                           const Action& onClickGo, const Ref<Canvas>& renderCanvas,
                           const Ref<Transform>& tran);

}  // namespace ShowNotifyManager
}  // namespace playpen
