#pragma once

#include "engine/tween/ease.h"
#include "engine/widgets/widget_button.h"
#include "toolkit/palette/store_adapter.h"

namespace playpen {

/// The popup "Prefab/TipsPop", which offers a locked item for its price in coins. There is one at a time.
class GoldCostTipPop : public engine::Component {
 public:
  using LuaEventPlaySound = engine::Delegate<bool(std::string key, bool mutex, bool repeat)>;

  /// What `Popup` answers.
  static constexpr int kOpened = 1;
  static constexpr int kNotLocked = 0;
  static constexpr int kAlreadyShown = -1;

  LuaEventPlaySound OnPlaySound;
  engine::Ref<engine::GameObject> m_lockObject;  ///< The item, with its store adapter.
  engine::Ref<StoreAdapter> m_adapter;
  std::optional<std::string> m_templateString;  ///< For the scripts.
  engine::Vector3 m_outScreenOffset{0, -200, 0};
  engine::Ease m_easeEnter = engine::Ease::InOutSine;
  float m_enterTime = 0.5f;
  engine::Ease m_easeOut = engine::Ease::InOutSine;
  float m_outTime = 0.5f;

  /// Opens the popup below `parent` for the item `go`.
  static int Popup(const engine::Ref<engine::GameObject>& go, const engine::Ref<engine::GameObject>& parent);
  /// Every living popup is counted, and scripts may count their own.
  static bool IsShow();
  static void AddRef();
  static void ReleaseRef();

  static void Describe(engine::ClassBuilder<GoldCostTipPop>& type);

 protected:
  virtual void SuperAwake();
  virtual void SuperStar();
  virtual void SuperDestroy() { ReleaseRef(); }

 private:
  void Awake() override { SuperAwake(); }
  void Start() override { SuperStar(); }
  void OnDestroy() override { SuperDestroy(); }
  void Update() override { RefreshOffer(); }

  template <class T>
  engine::Ref<T> Part(std::string_view path) const;
  void FitToScreen();
  void ShowPicture();
  void ConnectButtons();
  void RefreshOffer();
  void Buy();
  void Cancel();
  /// False when it is closing already, as when two fingers tap in one frame.
  bool Close();
  void EnableTouch(bool enabled);
  void MoveOutAndDestory();
  void PlaySound(const char* key) { OnPlaySound(key, false, false); }

  engine::Ref<engine::Transform> m_move;
  engine::Vector3 m_moveOldPos;
  engine::Vector3 m_outPos;
  engine::Ref<engine::WidgetButton> m_buy;
  engine::Ref<engine::WidgetButton> m_cancelBuy;
  engine::Ref<engine::WidgetButton> m_cancel;
  engine::Ref<engine::Widget> m_mask;
  float m_maskAlptha = 0;
  bool m_updateStatus = false;  ///< From the start until a button is clicked.
};

}  // namespace playpen
