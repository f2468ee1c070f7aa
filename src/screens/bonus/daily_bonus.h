#pragma once

#include "screens/bonus/bonus_item.h"
#include "screens/bonus/finger_hint.h"
#include "screens/video_button.h"

namespace playpen::DailyBonus {

using ClaimHandler = Delegate<void(int index, int claimFrom)>;

/// The daily bonus screen, on a canvas of its own: five day cells or, once those are claimed, a gift box.
/// After a claim it offers one more for a reward video. It reports claims, and gives nothing itself.
///
/// What both modes share is in daily_bonus.cpp, and each has a source file of its own.
class DailyBonusMainScript : public Component {
 public:
  // The lock keys of its reward videos.
  static constexpr const char* mDayGetFreeKey = "DayGetGift";
  static constexpr const char* mBoxGetFreeKey = "BoxGetGift";

  // The days.
  Ref<engine::CanvasGroup> dayPanel;
  std::vector<Ref<BonusItemScript>> days;
  Ref<Text> panelTitle;
  Ref<GameObject> giftPanel;  ///< Shown once a day is claimed.
  Ref<RectTransform> giftRoot;
  Ref<Graphic> closeBtn;
  Ref<Text> thanksBtn;
  Ref<Image> getMoreBtn;
  Ref<RawImage> videoIcon;
  Ref<Text> btnText;
  Ref<Text> btnText1;
  Ref<Text> btnText2;
  Ref<Sprite> blockBg;  ///< These two highlight today's cell.
  Ref<Sprite> itemBg;

  // The box.
  Ref<GameObject> boxPanel;
  Ref<engine::CanvasSkeleton> boxAnim;  ///< With the animations "aniIdle" and "aniOpen".
  Ref<Text> boxPanelTitle;
  Ref<RectTransform> boxGiftRoot;
  Ref<RawImage> giftItem;
  Ref<Text> boxCoinText;
  Ref<Graphic> boxCloseBtn;
  Ref<Text> boxThanksBtn;
  Ref<Image> boxGetMoreBtn;
  Ref<RawImage> boxVideoIcon;
  Ref<Text> boxBtnText;
  Ref<Text> boxBtnText1;
  Ref<Text> boxBtnText2;

  Ref<RectTransform> panelMask;  ///< Blocks touches while it is active.
  Ref<FingerHintScript> fingerHint;
  Ref<SortLayerHelperScript> successParticle;
  Ref<RectTransform> charRoot;  ///< Where the caller may put a character.

  // From the caller. What a list lacks is an empty picture, or no coins.
  std::vector<Ref<Texture>> itemIcons;
  std::vector<Ref<Texture>> boxGiftIcons;  ///< Used in turn.
  std::vector<int> coinNums;               ///< One for each box gift.
  bool isLandscape = true;

  Action OnPanelOpen;
  ClaimHandler OnSaveGiftClaimed;
  Delegate<void(int isBox)> OnStartPlayGetFreeRewardVideo;
  /// These two are raised when any reward video of the app closes, before its claim.
  Delegate<void(int claimFrom, int index, bool unlocked)> OnVideoPlayedCallback;
  Delegate<void(int unlocked)> OnVideoPlayed;
  Action OnHideCharacter;                     ///< When the closing begins.
  Delegate<void(Ref<Graphic>)> DoGiftToLoot;  ///< At its end, with the gift that was shown last.
  Action OnDailyPanelClose;

  void SetCamera(const Ref<engine::Camera>& camera);
  const std::string& LayerName() const { return m_layerName; }
  /// Puts every active canvas of the panel on that sorting layer.
  void SetLayerName(std::string name);

  static void Describe(ClassBuilder<DailyBonusMainScript>& type);

 private:
  enum class Mode { Days, Box };

  /// The controls of one mode's offer of a further gift.
  struct Offer {
    Ref<Graphic> close;
    Ref<Text> decline;
    VideoButton video;

    void SetShown(bool shown) const;
    void Refresh(bool force) const;
    void FadeAway() const;
  };

  static constexpr float kFadeSeconds = 0.5f;

  void Start() override { StartRoutine(Open()); }
  void Update() override;
  Routine Open();
  Offer OfferOf(Mode mode) const;
  void PrepareOffer(Mode mode, const Ref<Text>& title);
  void WireOffer(Mode mode);
  void PresentOffer(Mode mode);
  void PointAtOffer(Mode mode);
  void RequestVideo(Mode mode);
  void OnVideoClosed(const std::string& key, int rewarded);
  void ReportClaim(int index, ClaimFrom from);
  void Hide(Mode mode);
  Routine Close();

  Routine ShowDays();
  void ShowDay(int index);
  void ClaimToday();
  void RefreshDays();
  Routine OnGiftSettled();
  Routine ClaimOneMoreDay();

  Routine ShowBox();
  void OpenBox();
  void OpenOneMoreBox();
  Routine RevealBoxGift(float delay);
  void ShowBoxGift();
  size_t BoxOpenIndex() const;

  Vector2 giftBound() const { return isLandscape ? C::ITEM_BOUND : C::ITEM_BOUND_PORTRAIT; }
  void SetMask(bool raised) { controls::SetShown(panelMask, raised); }
  void PlaySound(const std::string& name);

  std::string m_layerName;
  Ref<Tween> getBtnAnim;
  Ref<Tween> boxGetBtnAnim;
  Ref<Graphic> mTheGift;
  int mToOpenIndex = 0;  ///< How many boxes videos have won.
  Routine m_reveal;
  bool m_closing = false;
};

namespace DailyBonusManager {

/// Nothing when no claim is due. Without `panelCamera` the main camera draws the panel.
Ref<DailyBonusMainScript> Show(const std::vector<Ref<Texture>>& itemIcons,
                               const std::optional<std::vector<Ref<Texture>>>& boxGiftIcons,
                               const std::optional<std::vector<int>>& coins, const std::string& layerName,
                               const Delegate<void(Ref<RectTransform>)>& charCallback,
                               const ClaimHandler& onSaveGiftClaimed, bool isLandscape,
                               const Action& onDailyPanelClose, const Ref<engine::Camera>& panelCamera);

}  // namespace DailyBonusManager
}  // namespace playpen::DailyBonus
