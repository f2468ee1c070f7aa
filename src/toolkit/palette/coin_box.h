#pragma once

#include "engine/tween/ease.h"
#include "engine/widgets/label_widget.h"

namespace playpen {

/// Shows the scripts' coin count. Each frame it compares that with its label, and shows a gain or a loss as a
/// number that flies and fades. Its children are "frame", "coin", "num", "add" and "reduce".
class UI_CoinBox : public engine::Component {
 public:
  using LuaEventUICoin = engine::Delegate<int()>;

  LuaEventUICoin OnGetCoinNumber;
  /// After a gain. Whatever a subscriber answers, if anything, is ignored.
  engine::Action OnCoinAdd;

  engine::Ease CoinEase1 = engine::Ease::InBounce;  ///< The coin's pulse after a gain: out, and back.
  engine::Ease CoinEase2 = engine::Ease::OutBack;
  float CoinScaleTime = 0.5f;
  float CoinScale = 1.1f;

  engine::Vector3 AddLabelOffset{-100, 0, 0};  ///< Where a gain starts, from "add".
  engine::Ease AddLabelEase = engine::Ease::InOutSine;
  float AddLabelMoveTime = 0.5f;
  engine::Color AddLabelColor{0, 1, 0, 1};

  engine::Vector3 ReduceLabelOffset{0, -50, 0};  ///< Where a loss ends, from "reduce".
  engine::Ease ReduceLabelEase = engine::Ease::InOutSine;
  float ReduceLabelMoveTime = 0.5f;
  engine::Color ReduceLabelColor{1, 0, 0, 1};

  engine::Ref<engine::Widget> m_frame;
  engine::Ref<engine::Widget> m_coin;
  engine::Ref<engine::LabelWidget> m_num;
  engine::Ref<engine::LabelWidget> m_add;
  engine::Ref<engine::LabelWidget> m_reduce;
  engine::Ref<engine::Transform> m_coinTransform;
  engine::Vector3 m_coinDefaultScale;

  /// In the world, for coins to fly to; the error vector without a coin.
  engine::Vector3 CoinPosition() const;

  static void Describe(engine::ClassBuilder<UI_CoinBox>& type);

 protected:
  virtual void SuperStart() { WriteLabel(); }

 private:
  void Awake() override;
  void Start() override { SuperStart(); }
  void Update() override;
  void WriteLabel();
  void PulseCoin();
};

/// 1234567 as "1,234,567".
std::string GroupThousands(int number);

}  // namespace playpen
