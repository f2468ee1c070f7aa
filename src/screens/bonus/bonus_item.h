#pragma once

#include "screens/bonus/rules.h"
#include "screens/controls.h"
#include "shell/ui/sort_layer_helper_script.h"

namespace playpen::DailyBonus {

/// How far a gift shrinks as it breathes.
inline constexpr float kGiftBreath = 0.93f;

/// Switches an effect on, in that place of the drawing order.
void ShowEffect(const Ref<SortLayerHelperScript>& effect, const std::string& layerName, int order);

/// One day of the daily bonus. The graphic on its own object takes the taps.
class BonusItemScript : public Component {
 public:
  /// What the panel gives a cell to show.
  struct Day {
    std::string layerName;
    Ref<engine::Font> font;
    std::string nameOfDay;
    Color nameOfDayColor;
    Ref<Texture> itemIcon;
    ItemState state = ItemState::Normal;
    Ref<Sprite> blockBgSprite;  ///< These two highlight the cell that can be claimed.
    Ref<Sprite> itemBgSprite;
    Ref<RectTransform> giftRoot;           ///< Where a claimed gift flies to; its graphic glows.
    Action clickCallback;                  ///< When the cell is tapped while it can be claimed.
    Delegate<Routine()> onGiftFinishMove;  ///< Runs when the gift has settled.
    Action onShowFinished;
  };

  Ref<Image> blockBg;
  Ref<Image> blockBgGlow;
  Ref<RawImage> item;
  Ref<Image> itemBg;
  Ref<RawImage> lightBg;  ///< Optional.
  Ref<Image> mask;
  Ref<Text> nameOfDay;
  Ref<Image> rightMark;
  Ref<SortLayerHelperScript> giftFly;
  Ref<SortLayerHelperScript> giftDay;

  Routine Show(Day day);
  void SetState(ItemState state);
  Routine SetGotState();
  /// Flies the gift to the gift root, where it stays until `TakeGiftBack`.
  Routine DoGotEffect();
  /// False when the gift has no picture.
  bool TakeGiftBack(Vector2 bound);

  static void Describe(ClassBuilder<BonusItemScript>& type);

 private:
  void Awake() override;
  void Highlight();
  void OnTap();
  void Wobble();
  void LiftGift();

  Day m_day;
  ItemState mState = ItemState::Normal;
  Ref<Sprite> blockBgSprite;  ///< The cell's own two, for when it is not highlighted.
  Ref<Sprite> itemBgSprite;
};

}  // namespace playpen::DailyBonus
