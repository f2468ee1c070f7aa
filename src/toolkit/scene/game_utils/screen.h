#pragma once

#include "toolkit/scene/game_utils/anchor_type.h"
#include "toolkit/scene/game_utils/values.h"

/// Moving between spaces, and placing things against the edges of the screen.
namespace playpen::GameUtils {

/// A parameter that takes either.
struct ObjectOrTransform {
  ObjectOrTransform(const Ref<GameObject>& object) : transform(object ? object->transform() : nullptr) {}
  ObjectOrTransform(const Ref<Transform>& transform) : transform(transform) {}
  ObjectOrTransform(std::nullptr_t) {}

  Ref<Transform> transform;
};

/// Into the object's own space (`self`), or into its parent's: that of its local position.
Vector3 World2Location(const ObjectOrTransform& object, Vector3 world, bool self);
/// The other way round.
Vector3 Location2World(const ObjectOrTransform& object, Vector3 point, bool self);
/// The object's world position, or `ErrVector3`.
Vector3 Location2World(const ObjectOrTransform& object);

// The object's local position with a change, or `ErrVector3`. The object itself stays where it is.
Vector3 OnlySetOneTransform(const Ref<GameObject>& object, float f, PointType t);
Vector3 OnlySetXYTransform(float x, float y, const Ref<GameObject>& object);
Vector3 OnlyAddXYTransform(float x, float y, const Ref<GameObject>& object);

/// The screen's corners by the UI camera (`is2D`) or the main camera: in the parent space of `object`, or
/// without one in the world. `ErrVector3` without the camera.
Vector3 GetBottomLeft(const Ref<GameObject>& object, bool is2D);
Vector3 GetTopRight(const Ref<GameObject>& object, bool is2D);
/// The world point at these fractions of the UI camera's view.
Vector2 GetScreenPoint2D(float x, float y);
/// Half the screen's width, in UI units, along `direction`.
Vector3 GetNEXOScreenPoint(Vector3 direction);

/// The local position, plus `offset`, at which an object of that size is beyond the screen at `anchor`; with
/// `set` the object is put there. `ErrVector3` for `Center` and without a UI camera.
Vector3 SetTransformOutScreen2D(const ObjectOrTransform& object, float width, float height, AnchorType anchor,
                                Vector3 offset, bool set);
/// Moves `parent` by as much as the object would have to move. `offset` counts twice.
void SetTransformOutScreenByParent2D(const ObjectOrTransform& object, const ObjectOrTransform& parent,
                                     float width, float height, AnchorType anchorScreen, Vector3 offset);

/// Replaces the list with the centre, the middles of the sides and the corners around it, leaving out those
/// that a distance of 0 would repeat.
void Get9Position2D(Vector3 center, Vector3 distance, std::vector<Vector3>& points);
void Get9Position2D(Vector3 center, float length, float height, std::vector<Vector3>& points);

/// The unit direction from `go2` to `go1` in the parent space of `go2`; (1, 0) when they coincide.
Vector2 GetRad2D(const Ref<GameObject>& go1, const Ref<GameObject>& go2);

void DescribeScreen(StaticBuilder& type);

}  // namespace playpen::GameUtils
