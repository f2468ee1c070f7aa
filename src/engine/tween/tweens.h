#pragma once

#include "engine/core/any.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// The tweens that can be made. Each takes its target first and its duration in seconds last. Without a target
// the answer is a tween that has already been killed.

namespace engine {

/// How a rotation tween reads its angles. Scenes store the numbers.
enum class RotateMode {
  Fast = 0,           ///< To these angles, each the shorter way round.
  FastBeyond360 = 1,  ///< To these angles as they stand, so 720 is two turns.
  WorldAxisAdd = 2,   ///< By these angles, about the world's axes.
  LocalAxisAdd = 3,   ///< By these angles, about the object's own axes.
};

/// A jump rises along y. With `snapping` the positions are whole numbers.
struct JumpShape {
  float height = 1;
  int hops = 1;
  bool snapping = false;
};

struct ShakeShape {
  float strength = 1;
  int vibrato = 10;       ///< Swings in a second.
  float randomness = 90;  ///< Degrees by which a swing may stray from straight back.
  bool fadeOut = true;
};

namespace tween {

Ref<Tween> Move(const Ref<Transform>& target, Vector3 end, float duration);
Ref<Tween> LocalMove(const Ref<Transform>& target, Vector3 end, float duration);
/// These two leave the other axes alone, so they can run side by side.
Ref<Tween> LocalMoveX(const Ref<Transform>& target, float end, float duration);
Ref<Tween> LocalMoveY(const Ref<Transform>& target, float end, float duration);

Ref<Tween> Scale(const Ref<Transform>& target, Vector3 end, float duration);
Ref<Tween> Scale(const Ref<Transform>& target, float end, float duration);

Ref<Tween> Rotate(const Ref<Transform>& target, Vector3 angles, float duration,
                  RotateMode mode = RotateMode::Fast);
Ref<Tween> LocalRotate(const Ref<Transform>& target, Vector3 angles, float duration,
                       RotateMode mode = RotateMode::Fast);
/// Along the shorter arc.
Ref<Tween> LocalRotateTo(const Ref<Transform>& target, Quaternion end, float duration);
/// Turns by `angles` on top of whatever else turns the object meanwhile.
Ref<Tween> BlendableLocalRotateBy(const Ref<Transform>& target, Vector3 angles, float duration,
                                  RotateMode mode = RotateMode::Fast);

/// Linear unless given another ease.
Ref<Tween> Jump(const Ref<Transform>& target, Vector3 end, JumpShape shape, float duration);
Ref<Tween> LocalJump(const Ref<Transform>& target, Vector3 end, JumpShape shape, float duration);

/// From where the object is through all the points, in straight lines at an even pace.
Ref<Tween> Path(const Ref<Transform>& target, const std::vector<Vector3>& points, float duration);
Ref<Tween> LocalPath(const Ref<Transform>& target, const std::vector<Vector3>& points, float duration);

/// Swings x and y about their local values, and ends on them.
Ref<Tween> ShakePosition(const Ref<Transform>& target, ShakeShape shape, float duration);
Ref<Tween> ShakeScale(const Ref<Transform>& target, ShakeShape shape, float duration);

/// Any described number, vector or colour: `tween::Property(rect, "anchoredPosition", Vector2(0, 20), 0.5f)`.
/// Throws when the target has no such member, or `end` does not fit it.
Ref<Tween> Property(const Ref<Object>& target, std::string_view name, const Any& end, float duration);
/// The target's "color".
Ref<Tween> Tint(const Ref<Object>& target, Color end, float duration);
/// The target's "alpha" if it has one, else the alpha of its "color".
Ref<Tween> Fade(const Ref<Object>& target, float end, float duration);

/// Hands each value on the way to `set`, and is killed when that has no subscriber left.
Ref<Tween> Value(float start, float end, float duration, Delegate<void(float)> set);

}  // namespace tween
}  // namespace engine
