#pragma once

#include "engine/tween/tweens.h"
#include "toolkit/effects/effect_component.h"

namespace playpen {

/// Where a wobble starts: at the scene's value, at the first or second end of its range, or at either end.
enum class StartOffset { None, X, Y, Rand };

/// Wobbles its object along x and y, and about z.
///
/// Each axis has a range, whose two ends are offsets from the scene's value; the time and ease of one move
/// between them; and the loops of a sequence of two moves, which is followed by the interval.
class Tween01 : public EffectComponent {
 public:
  bool m_XMoveOpen = true;
  Vector2 m_XRange{1.5f, 0};
  float m_XTime = 0.1f;
  engine::Ease m_XEase = engine::Ease::InOutSine;
  StartOffset m_XstartOffset = StartOffset::X;
  int m_XLoopTime = engine::kEndlessLoops;
  engine::LoopType m_XLoopType = engine::LoopType::Yoyo;
  float m_XInterval = 0;

  bool m_YMoveOpen = true;
  Vector2 m_YRange{0.5f, 0};
  float m_YTime = 0.1f;
  engine::Ease m_YEase = engine::Ease::InOutSine;
  StartOffset m_YstartOffset = StartOffset::X;
  int m_YLoopTime = engine::kEndlessLoops;
  engine::LoopType m_YLoopType = engine::LoopType::Yoyo;
  float m_YInterval = 0;

  bool m_ZRotationOpen = true;
  Vector2 m_ZRange{0.5f, 0};
  float m_ZTime = 0.1f;
  engine::Ease m_ZEase = engine::Ease::InOutSine;
  StartOffset m_ZstartOffset = StartOffset::X;
  int m_ZLoopTime = engine::kEndlessLoops;
  engine::LoopType m_ZLoopType = engine::LoopType::Yoyo;
  float m_ZInterval = 0;
  engine::RotateMode m_ZRotationModel = engine::RotateMode::LocalAxisAdd;

  void StartTween();
  /// Each flag puts that axis back to the scene's value.
  void StopAllTween(bool resetX, bool resetY, bool resetZ);

  /// `number` moved by `x`, by `y` or not at all, as `offset` says. The choice is kept for the turn about z.
  float GetStartOffset(float number, float x, float y, StartOffset offset, bool isZ);

  static void Describe(ClassBuilder<Tween01>& type);

 protected:
  void SuperAwake() override;
  void SuperStart() override { StartTween(); }

  Vector3 m_OldPostion;
  Vector3 m_OldEulerAngles;
  StartOffset m_ZOffset = StartOffset::X;
};

}  // namespace playpen
