#pragma once

#include "screens/base_panel.h"

namespace playpen {

/// The grown-ups' menu. The root's second child is its body and the third its mask. It finds its items among
/// the body's children by their names, so a template decides which there are.
class GameSettingPanelScript : public BasePanel {
 public:
  // Nothing for an item that the template lacks.
  Ref<Image> homeBtn;
  Ref<Image> musicBtn;
  Ref<Image> followBtn;
  Ref<Image> contactBtn;
  Ref<Image> rateUsBtn;
  Ref<Image> redeemBtn;
  Ref<Image> forparentsBtn;
  Ref<Image> usertermsBtn;
  Ref<Image> privacyBtn;
  Ref<Image> showBtn;
  Ref<Image> musicIcon;
  Ref<Image> followIcon;
  Ref<Text> titleText;  ///< Optional.
  /// Gets the name of every item that is tapped.
  Delegate<void(std::string)> OnClickedBtn;

  /// A text that a script may leave out.
  using Address = std::optional<std::string>;

  void Show(const Ref<Canvas>& renderCanvas, const Address& appId, const Address& followUrl,
            const Address& contactUrl, const Address& rateUrl, const Address& forparentsUrl,
            const Address& usertermsUrl, const Address& privacyUrl, const Action& onClickHome,
            const Delegate<void(int)>& onRedeemUsed, const Ref<Transform>& tran);

  static void Describe(ClassBuilder<GameSettingPanelScript>& type);

 private:
  struct Item;
  static const Item kItems[];

  void Awake() override;
  void AdoptChild(const Ref<Transform>& child);
  void DecorateItems();
  void RegisterEvent(const Item& item);
  void SetMusicIcon();
  void DOBtnCommonThings(const Ref<Image>& btn, bool isClose);

  void OnClickHome() { mOnClickHome(); }
  void OnClickMusic();
  void OnClickFollow();
  void OnClickContact();
  void OnClickRate();
  void OnClickRedeem();
  void OnClickForParents();
  void OnClickUserTerms();
  void OnClickPrivacy();
  void OnClickShow();
  void OnClickCloseBtn();

  Ref<Sprite> mMusicOn;
  Ref<Sprite> mMusicOff;
  std::string mAppId;
  std::string mFollowUrl;
  std::string mContactUrl;
  std::string mRateUsUrl;
  std::string mForParentsUrl;
  std::string mUserTermsUrl;
  std::string mPrivacyUrl;
  Action mOnClickHome;
  Delegate<void(int)> mOnRedeemUsed;
  Ref<Canvas> mRenderCanvas;
};

namespace GameSettingManager {

using Address = GameSettingPanelScript::Address;

inline constexpr const char* PREFAB_FORMAT = "settingpanel_home{0}_store{1}_show{2}_rate{3}_follow{4}_{5}";

/// The home, show, rate and follow items are there only when their handler or text is given.
Ref<GameSettingPanelScript> Show(const Address& privacyUrl, const Address& userTermsUrl,
                                 const Address& forparentsUrl, const Action& onClickHome,
                                 const Delegate<void(int)>& onRedeemUsed, const Ref<Canvas>& renderCanvas,
                                 const Address& appId, const Address& rateUrl, const Address& followUrl,
                                 const Address& contactUrl);

}  // namespace GameSettingManager
}  // namespace playpen
