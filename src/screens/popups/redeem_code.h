#pragma once

#include "engine/animation/canvas_skeleton.h"
#include "engine/canvas/input_field.h"
#include "screens/base_panel.h"

namespace playpen {

/// What the redeem server makes of a code; see docs/protocols/redeem.md.
enum class RedeemOutcome { Valid = 0, Invalid = 1, AlreadyUsed = 2, ServerError = 9 };

/// Takes a code of six digits and has the redeem server check it. The caller gives the reward.
class RedeemCodeScript : public BasePanel {
 public:
  Ref<Image> submitBtn;
  Ref<engine::InputField> inputBar;
  Ref<Text> titleText;
  Ref<Text> btnText;
  Ref<engine::CanvasSkeleton> loadingAnim;
  Ref<Sprite> enableSprite;
  Ref<Sprite> disableSprite;
  Ref<RawImage> congratImg;
  Ref<RawImage> congratContainer;
  /// Gets the number of a `RedeemOutcome`; a request that fails, offline or on an error status, counts as a
  /// server error.
  Delegate<void(int)> onRedeemUsed;
  /// Of real time. The mask is up while the panel waits, so the wait has to end.
  float timeoutSeconds = 30;

  static std::string REDEEM_URL();

  void Show(bool isChinese, const Ref<Transform>& tran);

  static void Describe(ClassBuilder<RedeemCodeScript>& type);

 private:
  Routine PanelStart() override;
  void OnInputValueChanged(const std::string& code);
  std::string EnteredCode() const;
  bool ValidateCode() const;
  void OnClickSubmit();
  Routine Submit();
  void HandleAnswer(const std::string& answer);
  void React(RedeemOutcome outcome);
  void ReactToFailedRequest();
  void ShowRefusal();
  void ShowCongrats();
  void DismissCongrats();
};

/// Keeps at most one redeem panel.
namespace RedeemCodeManager {

/// Answers the panel's object. While there is one already, that is answered and keeps its handler.
Ref<GameObject> Show(bool isLandscape, const Delegate<void(int)>& onRedeemUsed,
                     const Ref<Canvas>& renderCanvas, const Ref<Transform>& tran);
void Close();

}  // namespace RedeemCodeManager
}  // namespace playpen
