#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "promotion/mini_games/promotion_item_manager.h"

namespace playpen {

/// Shows one mini-game's name and icon, and opens the game when the button on the icon is tapped.
class PromotionGameView : public Component {
 public:
  Ref<engine::RawImage> rawImage;
  Ref<engine::Text> textGameName;
  std::optional<PromotionGameData> itemData;

 protected:
  void ListenForTaps();
  /// Takes the holder's entry and shows its name. False when there is no such entry.
  bool ShowEntry(int index);
  /// A download that fails is not repeated.
  Routine LoadIcon();
  virtual void OnIconShown() = 0;

 private:
  void OpenGame() const;
};

/// A cell of a list of mini-games.
class PromotionGameItem : public PromotionGameView {
 public:
  void Init(int index);

  /// Replaces all children of `listRoot` but the first with copies of `templateCell`, one for each of the
  /// holder's first `count` entries.
  static void FillList(const Ref<Transform>& listRoot, const Ref<PromotionGameItem>& templateCell, int count);

  static void Describe(ClassBuilder<PromotionGameItem>& type);

 private:
  Routine LoadIconNextFrame();
  void OnIconShown() override;
};

/// A single mini-game that changes every 20 seconds. It has the children "RawImage", with a button, and
/// "Text".
class PromotionGameButton : public PromotionGameView {
 public:
  static void Describe(ClassBuilder<PromotionGameButton>& type);

 private:
  void Awake() override;
  void RefreshPromotionGame();
  void Show(int index);
  void OnIconShown() override { SetTappable(true); }
  void SetTappable(bool isTappable);

  Routine m_iconLoad;
};

}  // namespace playpen
