/*
 * Builds the tweens that move, scale, turn, jump and shake a transform. The public functions
 * choose a channel or a space and pass it to a shared builder, which hands a plan to Animate. The
 * plan runs when the tween begins, reads the start from the transform and returns the function
 * that shows each progress. What is captured there stays fixed for the tween's life, so repeated
 * loops replay the same motion.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/motion.h"
#include "engine/tween/tweens.h"

namespace engine::tween {
namespace {

// Caps the list of turning points that a long or very fast shake would build.
constexpr int kMostShakeSwings = 10'000;

/// One of a transform's vectors.
struct Channel {
  // Plain function pointers without state, so a channel can be copied into plans and outlive the
  // call that made them.
  Vector3 (*get)(Transform&);
  void (*set)(Transform&, Vector3);
};

constexpr Channel kPosition{[](Transform& t) -> Vector3 { return t.position(); },
                            [](Transform& t, Vector3 value) { t.SetPosition(value); }};
constexpr Channel kLocalPosition{[](Transform& t) -> Vector3 { return t.localPosition(); },
                                 [](Transform& t, Vector3 value) { t.SetLocalPosition(value); }};
constexpr Channel kScale{[](Transform& t) -> Vector3 { return t.localScale(); },
                         [](Transform& t, Vector3 value) { t.SetLocalScale(value); }};

Ref<Tween> AnimateChannel(const Ref<Transform>& target, Channel channel, Vector3 end, float duration) {
  return AnimateValue(target, end, duration, channel.get, channel.set);
}

Ref<Tween> MoveAlong(const Ref<Transform>& target, int axis, float end, float duration) {
  const auto get = [axis](Transform& t) { return t.localPosition()[axis]; };
  const auto set = [axis](Transform& t, float value) {
    // The other axes are read again at each step, so tweens of x and y can run on the same
    // transform at once.
    Vector3 position = t.localPosition();
    position[axis] = value;
    t.SetLocalPosition(position);
  };
  return AnimateValue(target, end, duration, get, set);
}

// Takes the short way round on each axis by itself: from 350 to 10 degrees is a turn of 20, not of
// -340.
Vector3 ShortestTurn(Vector3 from, Vector3 to) {
  return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}

/// A turn about the world's axes, as seen from the object's parent.
Quaternion InParentSpace(Transform& subject, Quaternion worldTurn) {
  // World rotation is parent times local, so taking the local part off the right leaves the
  // parent's rotation.
  const Quaternion parent = subject.rotation() * Inverse(subject.localRotation());
  // With the parent multiplied back in front, parent times this turn times local equals the world
  // turn times the old world rotation.
  return Inverse(parent) * worldTurn * parent;
}

Quaternion Turned(Transform& subject, Quaternion localRotation, Quaternion turn, RotateMode mode) {
  // A factor on the left turns about the outer axes, one on the right about the object's own.
  return mode == RotateMode::WorldAxisAdd ? InParentSpace(subject, turn) * localRotation
                                          : localRotation * turn;
}

Ref<Tween> RotateBy(const Ref<Transform>& target, Vector3 angles, float duration, RotateMode mode) {
  return Animate(target, duration, [=](Transform& subject, bool) {
    // Each step is computed from the rotation at the beginning, so rounding does not build up. The
    // angles are scaled before they become a rotation, which lets 720 degrees make two full turns.
    // The relative flag is ignored, as the angles are already an amount to add.
    return [=, start = subject.localRotation()](Transform& shown, float progress) {
      shown.SetLocalRotation(Turned(shown, start, FromEuler(angles * progress), mode));
    };
  });
}

Ref<Tween> RotateIn(const Ref<Transform>& target, bool world, Vector3 angles, float duration,
                    RotateMode mode) {
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    return RotateBy(target, angles, duration, mode);
  }
  return Animate(target, duration, [=](Transform& subject, bool relative) {
    const Vector3 start = ToEuler(world ? subject.rotation() : subject.localRotation());
    // From 0 to 720, Fast finds no difference and stays still, while the plain subtraction makes
    // two turns.
    const Vector3 turnToEnd = mode == RotateMode::Fast ? ShortestTurn(start, angles) : angles - start;
    // A relative tween takes the angles themselves as the turn, in either mode.
    return [=, turn = relative ? angles : turnToEnd](Transform& shown, float progress) {
      const Quaternion rotation = FromEuler(start + turn * progress);
      world ? shown.SetRotation(rotation) : shown.SetLocalRotation(rotation);
    };
  });
}

Ref<Tween> JumpIn(const Ref<Transform>& target, Channel channel, Vector3 end, JumpShape shape,
                  float duration) {
  const auto plan = [=](Transform& subject, bool relative) {
    const Vector3 start = channel.get(subject);
    return [=, goal = relative ? start + end : end](Transform& shown, float progress) {
      // Position within the current hop, from 0 to 1. With 2 hops, progress 0.75 gives 1.5 and so
      // 0.5, the top of the second hop. Counts below 1 are treated as one hop.
      const float hop = Repeat(progress * static_cast<float>(std::max(shape.hops, 1)), 1);
      Vector3 position = Blend(start, goal, progress);
      // The parabola is 0 at both ends of a hop and reaches the full height in the middle, since 4
      // * 0.5 * 0.5 is 1.
      position.y += shape.height * 4 * hop * (1 - hop);
      channel.set(shown, shape.snapping ? glm::round(position) : position);
    };
  };
  // Linear replaces the default ease so that the hops take equal time; a caller can still set
  // another on the returned tween.
  return Animate(target, duration, plan)->SetEase(Ease::Linear);
}

/// Straight lines through points, walked by length.
class Polyline {
 public:
  // Both lists begin with one entry and grow together, so they are never empty and share their
  // indices.
  explicit Polyline(Vector3 start) : m_points{start}, m_distances{0} {}

  void LineTo(Vector3 point) {
    // Holds the length walked up to each point: (0,0,0), (3,0,0), (3,4,0) give 0, 3 and 7.
    m_distances.push_back(m_distances.back() + glm::distance(m_points.back(), point));
    m_points.push_back(point);
  }

  Vector3 At(float fraction) const {
    const float distance = Clamp01(fraction) * m_distances.back();
    // Finds the first point strictly beyond the distance, which passes over repeated points and
    // their zero-length lines. Starting at the second entry keeps next - 1 valid. For distances 0,
    // 3, 7 and a distance of 5, next is 2 and the result lies half way along the second line.
    const std::size_t next =
        std::upper_bound(m_distances.begin() + 1, m_distances.end(), distance) - m_distances.begin();
    // At the full length no point lies beyond, so the last one is returned exactly. This also
    // covers a path with only its start.
    if (next == m_points.size()) return m_points.back();
    return Lerp(m_points[next - 1], m_points[next],
                InverseLerp(m_distances[next - 1], m_distances[next], distance));
  }

 private:
  std::vector<Vector3> m_points;
  std::vector<float> m_distances;
};

Ref<Tween> PathIn(const Ref<Transform>& target, Channel channel, const std::vector<Vector3>& points,
                  float duration) {
  return Animate(target, duration, [=](Transform& subject, bool relative) {
    const Vector3 start = channel.get(subject);
    Polyline path(start);
    // Relative points are each measured from the start, not from the point before. The line begins
    // at the transform's place when the tween begins, so the path cannot be built earlier.
    for (const Vector3& point : points) path.LineTo(relative ? start + point : point);
    return [channel, path](Transform& shown, float progress) { channel.set(shown, path.At(progress)); };
  });
}

/// The turning points of a shake, from rest to rest.
std::vector<Vector3> ShakeOffsets(ShakeShape shape, float duration) {
  const float wanted = static_cast<float>(shape.vibrato) * duration;
  // Vibrato counts swings per second: 10 over half a second makes 5. At least 2 are needed to go
  // out and come back, and the comparison also sends a NaN to 2.
  const int swings = wanted > 2 ? static_cast<int>(std::min<float>(wanted, kMostShakeSwings)) : 2;
  std::vector<Vector3> offsets(1);
  float angle = 45;  // Without randomness x and y swing alike, so a shaken scale keeps its proportions.
  for (int swing = 0; swing < swings - 1; ++swing) {
    // Randomness is the most degrees by which a swing may stray to either side.
    if (shape.randomness > 0) angle += Random::Range(-shape.randomness, shape.randomness);
    // With 5 swings the strengths are 1, 0.8, 0.6 and 0.4 of the full one, and the last swing
    // returns to rest.
    const float fade = shape.fadeOut ? 1 - static_cast<float>(swing) / static_cast<float>(swings) : 1;
    const Vector3 direction(std::cos(angle * kDegreesToRadians), std::sin(angle * kDegreesToRadians), 0);
    offsets.push_back(direction * shape.strength * fade);
    // The next swing goes to the opposite side.
    angle += 180;
  }
  offsets.emplace_back();
  return offsets;
}

Ref<Tween> Shake(const Ref<Transform>& target, Channel channel, ShakeShape shape, float duration) {
  const auto plan = [=](Transform& subject, bool) {
    const Vector3 rest = channel.get(subject);
    // The random offsets are drawn once, when the tween begins, and are added to the resting
    // value, not to the current one, so the shake does not wander.
    return [=, offsets = ShakeOffsets(shape, duration)](Transform& shown, float progress) {
      const float place = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
      // At progress 1 the place equals the number of swings; the limit keeps swing + 1 inside the
      // list, and within becomes 1, which ends at rest.
      const std::size_t swing = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
      // Each swing leaves its turning point fast and slows towards the next.
      const float within = Evaluate(Ease::OutQuad, place - static_cast<float>(swing));
      channel.set(shown, rest + Blend(offsets[swing], offsets[swing + 1], within));
    };
  };
  return Animate(target, duration, plan)->SetEase(Ease::Linear);
}

}  // namespace

Ref<Tween> Move(const Ref<Transform>& target, Vector3 end, float duration) {
  return AnimateChannel(target, kPosition, end, duration);
}

Ref<Tween> LocalMove(const Ref<Transform>& target, Vector3 end, float duration) {
  return AnimateChannel(target, kLocalPosition, end, duration);
}

Ref<Tween> LocalMoveX(const Ref<Transform>& target, float end, float duration) {
  return MoveAlong(target, 0, end, duration);
}

Ref<Tween> LocalMoveY(const Ref<Transform>& target, float end, float duration) {
  return MoveAlong(target, 1, end, duration);
}

Ref<Tween> Scale(const Ref<Transform>& target, Vector3 end, float duration) {
  return AnimateChannel(target, kScale, end, duration);
}

Ref<Tween> Scale(const Ref<Transform>& target, float end, float duration) {
  return Scale(target, Vector3(end), duration);
}

Ref<Tween> Rotate(const Ref<Transform>& target, Vector3 angles, float duration, RotateMode mode) {
  return RotateIn(target, true, angles, duration, mode);
}

Ref<Tween> LocalRotate(const Ref<Transform>& target, Vector3 angles, float duration, RotateMode mode) {
  return RotateIn(target, false, angles, duration, mode);
}

Ref<Tween> LocalRotateTo(const Ref<Transform>& target, Quaternion end, float duration) {
  return Animate(target, duration, [end = Normalized(end)](Transform& subject, bool relative) {
    const Quaternion start = subject.localRotation();
    // A relative end is multiplied on the right, so it turns about the object's own axes. At
    // progress 1 the goal is set as it is, free of interpolation error.
    return [start, goal = relative ? start * end : end](Transform& shown, float progress) {
      shown.SetLocalRotation(progress == 1 ? goal : Slerp(start, goal, progress));
    };
  });
}

// Adds only the change since the last step to whatever rotation the transform has now, so several
// such tweens, or other code, can turn the same object together.
Ref<Tween> BlendableLocalRotateBy(const Ref<Transform>& target, Vector3 angles, float duration,
                                  RotateMode mode) {
  // Fast reduces the angles to the short way: 270 becomes -90.
  const Vector3 turn = mode == RotateMode::Fast ? ShortestTurn({}, angles) : angles;
  return Animate(target, duration, [=](Transform&, bool) {
    return [=, applied = Quaternion()](Transform& shown, float progress) mutable {
      const Quaternion due = FromEuler(turn * progress);
      const Quaternion undo = Inverse(std::exchange(applied, due));
      // The undo must stand next to the turn it cancels. World turns were applied on the left, so
      // it sits at the right end of the step; local turns were applied on the right, so it comes
      // first.
      const Quaternion step = mode == RotateMode::WorldAxisAdd ? due * undo : undo * due;
      // The result feeds the next step, so without normalizing, rounding errors would grow from
      // frame to frame.
      shown.SetLocalRotation(Normalized(Turned(shown, shown.localRotation(), step, mode)));
    };
  });
}

Ref<Tween> Jump(const Ref<Transform>& target, Vector3 end, JumpShape shape, float duration) {
  return JumpIn(target, kPosition, end, shape, duration);
}

Ref<Tween> LocalJump(const Ref<Transform>& target, Vector3 end, JumpShape shape, float duration) {
  return JumpIn(target, kLocalPosition, end, shape, duration);
}

Ref<Tween> Path(const Ref<Transform>& target, const std::vector<Vector3>& points, float duration) {
  return PathIn(target, kPosition, points, duration);
}

Ref<Tween> LocalPath(const Ref<Transform>& target, const std::vector<Vector3>& points, float duration) {
  return PathIn(target, kLocalPosition, points, duration);
}

Ref<Tween> ShakePosition(const Ref<Transform>& target, ShakeShape shape, float duration) {
  // Works on the local position, so the object still follows a moving parent while it shakes.
  return Shake(target, kLocalPosition, shape, duration);
}

Ref<Tween> ShakeScale(const Ref<Transform>& target, ShakeShape shape, float duration) {
  return Shake(target, kScale, shape, duration);
}

}  // namespace engine::tween
