#pragma once

#include "promotion/mini_games/promotion_game_item.h"

namespace playpen {

/// The screen that lists every promoted mini-game. It loads the list once, when it first shows. Closed with
/// all its icons there, it is only hidden and can be opened again; otherwise it is destroyed.
class PromotionGameUI : public Component {
 public:
  /// The screen that exists, shown or hidden; else nothing.
  static Ref<PromotionGameUI> Instance();
  /// A new screen, under the scene's object "UiRoot".
  static Ref<PromotionGameUI> Create();
  /// Shows a hidden screen again. Without one it does nothing.
  static void Open();

  /// Hides the close button for two seconds.
  void DelayShow();

 private:
  void Awake() override;
  void Start() override;
  void ShowList(const std::string& reply);
  void Close();

  Ref<Transform> _listRoot;
  Ref<PromotionGameItem> _templateListItem;
  Ref<GameObject> _btnClose;
  bool m_hasList = false;
};

}  // namespace playpen
