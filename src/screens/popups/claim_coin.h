#pragma once

#include "screens/base_panel.h"
#include "screens/video_button.h"

namespace playpen {

/// Offers coins for watching a reward video. Giving them and closing the panel are left to the caller.
class ClaimCoinScript : public BasePanel {
 public:
  /// The lock key of this panel's videos.
  static constexpr const char* mClaimCoin = "claimCoinKey";

  Ref<Image> getBtn;
  Ref<Text> btnText;   ///< While no video is ready.
  Ref<Text> btnText1;  ///< The two lines of the offer.
  Ref<Text> btnText2;
  Ref<Text> countText;
  Ref<Text> coinText;
  Ref<Text> closeTextBtn;
  Ref<RawImage> videoIcon;
  Ref<RawImage> coinIcon;
  /// When any reward video closes: 1 if it earned its reward, else 0.
  Delegate<void(int)> OnVideoPlayed;
  Action OnStartPlayGetFreeRewardVideo;

  void Show(const Ref<Texture>& coinTex, const Delegate<void(int)>& onVideoPlayedCallback, int count,
            const Ref<Transform>& tran);

  static void Describe(ClassBuilder<ClaimCoinScript>& type);

 private:
  Routine PanelStart() override;
  void OnOpenReady() override { controls::SetShown(getBtn, true); }
  void Update() override { UpdateGetBtnState(VideoButton::IsVideoReady()); }

  VideoButton videoButton() const { return {getBtn, videoIcon, btnText, btnText1, btnText2, getBtnAnim}; }
  void SetBtnText(bool isNetworkOK) { videoButton().ShowTexts(isNetworkOK); }
  void UpdateGetBtnState(bool isNetworkOK);
  void OnClickGet();
  void OnFreeRewardVideoClose(const std::string& getFreeLockKey, int rewarded);

  Ref<Tween> getBtnAnim;
};

namespace ClaimCoinManager {

Ref<ClaimCoinScript> Show(bool isLandscape, const Ref<Texture>& coinTex, int coinCount,
                          const Delegate<void(int)>& onVideoPlayed, const Ref<Canvas>& renderCanvas,
                          const Ref<Transform>& tran);

}  // namespace ClaimCoinManager
}  // namespace playpen
