#pragma once

#include <cstdint>
#include <glm/vector_relational.hpp>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/geometry/shapes.h"

/// What the physics libraries are asked for, in plain values: they know nothing of scenes.
namespace engine::simulation {

using Id = uint64_t;

/// Lengths, speeds and masses beyond this are refused: the solvers' arithmetic would overflow.
inline constexpr float kLargest = 1e6f;

enum class Kind { Dynamic, Kinematic, Static };

/// In 2D, `rotation` turns about z alone.
struct Pose {
  Vector3 position{0};
  Quaternion rotation;

  bool operator==(const Pose&) const = default;
};

struct Motion {
  Vector3 velocity{0};
  Vector3 spin{0};  ///< Radians a second about each world axis.

  bool operator==(const Motion&) const = default;
};

/// A collider's share of a body.
struct Part {
  Id collider = 0;
  geometry::Shape shape;  ///< In the body's frame.
  bool isTrigger = false;
  float friction = 0;
  float bounciness = 0;
};

/// What a body is made of; changing it is costly.
struct Build {
  Kind kind = Kind::Static;
  float mass = 1;
  bool freezeRotation = false;

  bool operator==(const Build&) const = default;
};

/// What acts on a body during one step.
struct Influences {
  Vector3 acceleration{0};
  Vector3 torque{0};
  float drag = 0;
  float angularDrag = 0;
};

/// Two colliders that touched or overlapped during a step.
struct Touch {
  Id first = 0;
  Id second = 0;
  bool isTrigger = false;
  Vector3 point{0};
  Vector3 normal{0};  ///< From `second` towards `first`.
};

/// Leaves its world when it is deleted, which must be before the world is.
class Body {
 public:
  virtual ~Body() = default;

  /// Parts too small or too large to be simulated are left out.
  virtual void Rebuild(const Build& build, const std::vector<Part>& parts) = 0;
  virtual Pose pose() const = 0;
  virtual void Teleport(const Pose& pose) = 0;
  virtual Motion motion() const = 0;
  virtual void SetMotion(const Motion& motion) = 0;
  virtual void Apply(const Influences& influences) = 0;
};

class World {
 public:
  virtual ~World() = default;

  virtual std::unique_ptr<Body> AddBody() = 0;

  /// A contact needs a dynamic body on one side, a trigger any body that is not static. A pair may
  /// be reported more than once.
  virtual std::vector<Touch> Step(float seconds) = 0;
};

std::unique_ptr<World> MakeWorld2D();
std::unique_ptr<World> MakeWorld3D();

/// False for a vector that is not finite or that reaches beyond `kLargest`.
inline bool IsSane(Vector3 value) {
  return glm::all(glm::lessThanEqual(glm::abs(value), Vector3(kLargest)));
}

/// Radians about z of a rotation, also of one that turns its object over.
float AngleAboutZ(const Quaternion& rotation);

inline Quaternion RotationAboutZ(float radians) {
  return AngleAxis(radians * kRadiansToDegrees, {0, 0, 1});
}

}  // namespace engine::simulation
