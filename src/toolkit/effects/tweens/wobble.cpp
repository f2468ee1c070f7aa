/*
 * Shifts an object to a starting point on waking, then swings it between the two ends of each
 * range with looping sequences. SuperAwake has to run first: it records the scene's position and
 * angles, from which the ends and the later resets are worked out, and GetStartOffset notes in
 * m_ZOffset where the turn begins. StartTween then builds one sequence for each open axis. They
 * all carry the game object as their id, by which StopAllTween ends them together.
 */
#include "toolkit/effects/tweens/wobble.h"

#include "toolkit/scene/game_utils/values.h"

namespace playpen {
namespace {

namespace tween = engine::tween;

// A draw up to this value picks the first end, a higher one the second.
constexpr float kEvenOdds = 0.5f;

struct Rhythm {
  engine::Ease ease;
  float interval;
  int loops;
  engine::LoopType loopType;
};

/// Plays `move` for each of the two values in turn, again and again.
template <class Move>
void Swing(const Ref<GameObject>& object, Vector2 values, const Rhythm& rhythm, Move move) {
  // Both calls of move happen before Swing returns, so the lambdas in StartTween may capture their
  // locals by reference.
  const Ref<engine::TweenSequence> sequence = tween::Sequence();
  sequence->Append(move(values.x)->SetEase(rhythm.ease));
  sequence->Append(move(values.y)->SetEase(rhythm.ease));
  // Added after both moves, so the pause comes once in a pass and not between the two moves.
  if (rhythm.interval > 0) sequence->AppendInterval(rhythm.interval);
  sequence->SetLoops(rhythm.loops, rhythm.loopType)->SetId(object);
}

/// The two ends in the order in which to visit them: the second first for what stands on the first.
Vector2 Stops(float saved, Vector2 range, float current) {
  // With a saved value of 10 and the range {1.5, 0} the ends are 11.5 and 10. An object at 11.5
  // visits 10 first, since a move to 11.5 would only stand still for its whole time.
  const Vector2 ends = saved + range;
  return current == ends.x ? Vector2(ends.y, ends.x) : ends;
}

}  // namespace

float Tween01::GetStartOffset(float number, float x, float y, StartOffset offset, bool isZ) {
  const bool isDrawn = offset == StartOffset::Rand;
  if (isDrawn) offset = GameUtils::Random0_1() <= kEvenOdds ? StartOffset::X : StartOffset::Y;
  // A draw for x or y stays out of m_ZOffset. SuperAwake asks for z last, so with the rotation
  // open it is z's own choice, drawn or not, that StartTween finds.
  if (isZ || !isDrawn) m_ZOffset = offset;
  if (offset == StartOffset::None) return number;
  return number + (offset == StartOffset::X ? x : y);
}

void Tween01::SuperAwake() {
  // Saved before any shift, so that the starting offset gets into neither the ends nor the reset
  // values.
  m_OldPostion = transform()->localPosition();
  m_OldEulerAngles = transform()->localEulerAngles();

  Vector3 position = m_OldPostion;
  if (m_XMoveOpen) position.x = GetStartOffset(position.x, m_XRange.x, m_XRange.y, m_XstartOffset, false);
  if (m_YMoveOpen) position.y = GetStartOffset(position.y, m_YRange.x, m_YRange.y, m_YstartOffset, false);
  transform()->SetLocalPosition(position);

  if (!m_ZRotationOpen) return;
  Vector3 angles = m_OldEulerAngles;
  angles.z = GetStartOffset(angles.z, m_ZRange.x, m_ZRange.y, m_ZstartOffset, true);
  transform()->SetLocalEulerAngles(angles);
}

void Tween01::StartTween() {
  const Ref<Transform> body = transform();
  if (m_XMoveOpen) {
    Swing(gameObject(), Stops(m_OldPostion.x, m_XRange, body->localPosition().x),
          {m_XEase, m_XInterval, m_XLoopTime, m_XLoopType},
          [&](float x) { return tween::LocalMoveX(body, x, m_XTime); });
  }
  if (m_YMoveOpen) {
    Swing(gameObject(), Stops(m_OldPostion.y, m_YRange, body->localPosition().y),
          {m_YEase, m_YInterval, m_YLoopTime, m_YLoopType},
          [&](float y) { return tween::LocalMoveY(body, y, m_YTime); });
  }
  if (m_ZRotationOpen) {
    // These turns are relative, so their sign depends on where the object stands. With the range
    // {0.5, 0} a start at X is 0.5 above the scene's angle, and the turns are -0.5 and then 0.5;
    // from Y they are 0.5 and then -0.5. The two cancel out, so the angle does not drift from pass
    // to pass.
    const float turn = m_ZOffset == StartOffset::Y ? m_ZRange.x - m_ZRange.y : m_ZRange.y - m_ZRange.x;
    Swing(gameObject(), {turn, -turn}, {m_ZEase, m_ZInterval, m_ZLoopTime, m_ZLoopType}, [&](float degrees) {
      return tween::BlendableLocalRotateBy(body, {0, 0, degrees}, m_ZTime, m_ZRotationModel);
    });
  }
}

void Tween01::StopAllTween(bool resetX, bool resetY, bool resetZ) {
  // Killed first, since a running tween would write over the values put back below.
  tween::Kill(gameObject());
  Vector3 position = transform()->localPosition();
  if (resetX) position.x = m_OldPostion.x;
  if (resetY) position.y = m_OldPostion.y;
  transform()->SetLocalPosition(position);
  if (resetZ) transform()->SetLocalEulerAngles(m_OldEulerAngles);
}

void Tween01::Describe(ClassBuilder<Tween01>& type) {
  type.Field("m_XMoveOpen", &Tween01::m_XMoveOpen)
      .Field("m_XRange", &Tween01::m_XRange)
      .Field("m_XTime", &Tween01::m_XTime)
      .Field("m_XEase", &Tween01::m_XEase)
      .Field("m_XstartOffset", &Tween01::m_XstartOffset)
      .Field("m_XLoopTime", &Tween01::m_XLoopTime)
      .Field("m_XLoopType", &Tween01::m_XLoopType)
      .Field("m_XInterval", &Tween01::m_XInterval);
  type.Field("m_YMoveOpen", &Tween01::m_YMoveOpen)
      .Field("m_YRange", &Tween01::m_YRange)
      .Field("m_YTime", &Tween01::m_YTime)
      .Field("m_YEase", &Tween01::m_YEase)
      .Field("m_YstartOffset", &Tween01::m_YstartOffset)
      .Field("m_YLoopTime", &Tween01::m_YLoopTime)
      .Field("m_YLoopType", &Tween01::m_YLoopType)
      .Field("m_YInterval", &Tween01::m_YInterval);
  type.Field("m_ZRotationOpen", &Tween01::m_ZRotationOpen)
      .Field("m_ZRange", &Tween01::m_ZRange)
      .Field("m_ZTime", &Tween01::m_ZTime)
      .Field("m_ZEase", &Tween01::m_ZEase)
      .Field("m_ZstartOffset", &Tween01::m_ZstartOffset)
      .Field("m_ZLoopTime", &Tween01::m_ZLoopTime)
      .Field("m_ZLoopType", &Tween01::m_ZLoopType)
      .Field("m_ZInterval", &Tween01::m_ZInterval)
      .Field("m_ZRotationModel", &Tween01::m_ZRotationModel);
  // A script's call of GetStartOffset can change m_ZOffset, and with it the direction of the turn
  // at the next StartTween.
  type.Method("StartTween", &Tween01::StartTween)
      .Method("StopAllTween", &Tween01::StopAllTween)
      .Method("GetStartOffset", &Tween01::GetStartOffset);
}

}  // namespace playpen
