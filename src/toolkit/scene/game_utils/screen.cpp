/*
 * Converts points between world and local space and works out positions relative to the screen's
 * edges. The corner functions take a screen pixel through a camera into the world and then into an
 * object's parent space, where its local position can be compared with them directly. The
 * off-screen placements build on those corners, adding a margin for the object's size. Missing
 * objects or cameras mostly show up as `ErrVector3`, which callers must check for before using a
 * result as a position.
 */
#include "toolkit/scene/game_utils/screen.h"

#include <cmath>

#include "engine/device/screen.h"
#include "engine/widgets/touch_camera.h"
#include "shell/describe.h"
#include "toolkit/scene/widgets/nexo_tools.h"

namespace playpen::GameUtils {
namespace {

using engine::TouchCamera;

/// For each anchor, in their order: -1 for the left or the bottom, 1 for the right or the top.
constexpr struct {
  int x;
  // Looked up by the number of the `AnchorType`, so the entries must stay in the order of that
  // enum. {1, 1} is the top right and {-1, 0} the middle of the left side.
  int y;
} kAnchorSides[] = {{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 1}};

// Null for a missing object, and also for the parent of a root object. The conversions then return
// the point unchanged, which is right for a root because its local position is its world position.
Ref<Transform> SpaceOf(const ObjectOrTransform& object, bool self) {
  return self || !object.transform ? object.transform : object.transform->parent();
}

Vector3 ScreenCorner(const Ref<GameObject>& object, bool is2D, Vector2 pixel) {
  const auto camera = is2D ? TouchCamera::mainCamera() : engine::Camera::main();
  return camera ? World2Location(object, camera->ScreenToWorldPoint({pixel, 0}), false) : ErrVector3;
}

// The corners are in the parent space of `object`, so the result can serve as its local position.
// With corners (-10, -6) and (10, 6) and a size of 3 by 4, the margin is 5, and the right-hand
// side gives (15, 0, 0). A side of 0 gives the coordinate 0 of that space, whatever the corners
// are.
std::optional<Vector3> OffScreenPoint(const Ref<Transform>& object, float width, float height,
                                      AnchorType anchor) {
  const auto index = static_cast<size_t>(anchor);
  if (!object || anchor == AnchorType::Center || index >= std::size(kAnchorSides) ||
      !TouchCamera::mainCamera()) {
    return std::nullopt;
  }
  // The diagonal is at least as long as either side, so the margin covers the object at any
  // rotation about its centre.
  const float margin = std::hypot(width, height);
  const Vector3 low = GetBottomLeft(object->gameObject(), true) - margin;
  const Vector3 high = GetTopRight(object->gameObject(), true) + margin;
  const auto pick = [&](int side, int axis) { return side == 0 ? 0 : (side < 0 ? low : high)[axis]; };
  return Vector3(pick(kAnchorSides[index].x, 0), pick(kAnchorSides[index].y, 1), 0);
}

// Registered once for each pairing of object and parent types, because the script side needs
// concrete parameter types where C++ converts to `ObjectOrTransform`.
template <class Moved, class Parent>
void DescribeOutScreenByParent(StaticBuilder& type) {
  type.Static(
      "SetTransformOutScreenByParent2D",
      [](const Ref<Moved>& object, const Ref<Parent>& parent, float width, float height, AnchorType anchor,
         Vector3 offset) { SetTransformOutScreenByParent2D(object, parent, width, height, anchor, offset); });
}

/// The overloads that take a `T` for an `ObjectOrTransform`.
template <class T>
void DescribeOverloadsFor(StaticBuilder& type) {
  type.Static("World2Location", [](const Ref<T>& object, Vector3 world,
                                   bool self) { return World2Location(object, world, self); })
      .Static("Location2World", [](const Ref<T>& object) { return Location2World(object); })
      .Static("Location2World", [](const Ref<T>& object, Vector3 point,
                                   bool self) { return Location2World(object, point, self); })
      .Static("SetTransformOutScreen2D",
              [](const Ref<T>& object, float width, float height, AnchorType anchor, Vector3 offset,
                 bool set) { return SetTransformOutScreen2D(object, width, height, anchor, offset, set); });
  DescribeOutScreenByParent<T, GameObject>(type);
  DescribeOutScreenByParent<T, Transform>(type);
}

}  // namespace

Vector3 World2Location(const ObjectOrTransform& object, Vector3 world, bool self) {
  const Ref<Transform> space = SpaceOf(object, self);
  return space ? space->InverseTransformPoint(world) : world;
}

Vector3 Location2World(const ObjectOrTransform& object, Vector3 point, bool self) {
  const Ref<Transform> space = SpaceOf(object, self);
  return space ? space->TransformPoint(point) : point;
}

Vector3 Location2World(const ObjectOrTransform& object) {
  return object.transform ? object.transform->position() : ErrVector3;
}

Vector3 OnlySetOneTransform(const Ref<GameObject>& object, float f, PointType t) {
  // A position has no fourth component, so `w` is refused rather than returning the position
  // unchanged.
  if (!object || t == PointType::w) return ErrVector3;
  return OnlySetVectorOne(f, {object->transform()->localPosition(), 0}, t);
}

Vector3 OnlySetXYTransform(float x, float y, const Ref<GameObject>& object) {
  return object ? Vector3(x, y, object->transform()->localPosition().z) : ErrVector3;
}

Vector3 OnlyAddXYTransform(float x, float y, const Ref<GameObject>& object) {
  return object ? object->transform()->localPosition() + Vector3(x, y, 0) : ErrVector3;
}

Vector3 GetBottomLeft(const Ref<GameObject>& object, bool is2D) {
  return ScreenCorner(object, is2D, {});
}

Vector3 GetTopRight(const Ref<GameObject>& object, bool is2D) {
  return ScreenCorner(object, is2D, engine::Screen::size());
}

Vector2 GetScreenPoint2D(float x, float y) {
  const Vector2 low = GetBottomLeft(nullptr, true);
  const Vector2 high = GetTopRight(nullptr, true);
  // Fractions are not clamped, so values outside 0 to 1 give points beyond the view. With corners
  // (-8, -4) and (8, 4), the fractions (0.75, 0.5) give (4, 0). Without a UI camera both corners
  // are `ErrVector3`, their difference is 0, and the result is (-9999, -9999).
  return low + (high - low) * Vector2(x, y);
}

Vector3 GetNEXOScreenPoint(Vector3 direction) {
  // `direction` is not normalised, so its length scales the distance: (0, 2, 0) gives twice the
  // half width.
  return direction * QVNEXOTools::Pixel2Nexo(engine::Screen::size().x / 2);
}

Vector3 SetTransformOutScreen2D(const ObjectOrTransform& object, float width, float height, AnchorType anchor,
                                Vector3 offset, bool set) {
  const auto point = OffScreenPoint(object.transform, width, height, anchor);
  if (!point) return ErrVector3;
  if (set) object.transform->SetLocalPosition(*point + offset);
  return *point + offset;
}

void SetTransformOutScreenByParent2D(const ObjectOrTransform& object, const ObjectOrTransform& parent,
                                     float width, float height, AnchorType anchorScreen, Vector3 offset) {
  const auto point = OffScreenPoint(object.transform, width, height, anchorScreen);
  if (!point || !parent.transform) return;
  // Games are tuned to the doubled offset.
  const Vector3 way = *point + offset * 2.0f - object.transform->localPosition();
  // With the target at x = 15, an offset of 1 and the object at x = 3, the parent moves by 15 + 2
  // - 3 = 14. The object's own local position stays as it is. The way is measured in the object's
  // parent space but applied in that of `parent`, so the distances agree only where both have the
  // same scale and rotation.
  parent.transform->SetLocalPosition(parent.transform->localPosition() + way);
}

void Get9Position2D(Vector3 center, Vector3 distance, std::vector<Vector3>& points) {
  const Vector3 dx(distance.x, 0, 0);
  const Vector3 dy(0, distance.y, 0);
  // For positive distances the order is centre, left, right, top, bottom, then the corners
  // clockwise from the top left. Callers that use indices depend on it. A distance of (2, 0)
  // leaves three points: the centre, left and right.
  points = {center};
  if (distance.x != 0) points.insert(points.end(), {center - dx, center + dx});
  if (distance.y != 0) points.insert(points.end(), {center + dy, center - dy});
  if (distance.x != 0 && distance.y != 0) {
    points.insert(points.end(), {center - dx + dy, center + dx + dy, center + dx - dy, center - dx - dy});
  }
}

void Get9Position2D(Vector3 center, float length, float height, std::vector<Vector3>& points) {
  Get9Position2D(center, {length, height, 0}, points);
}

Vector2 GetRad2D(const Ref<GameObject>& go1, const Ref<GameObject>& go2) {
  if (!go1 || !go2) return {};
  // The position of `go1` is brought into the space in which the local position of `go2` is given,
  // so that the two can be subtracted. Storing the result in a `Vector2` drops z, so objects that
  // differ only in depth count as coinciding.
  const Vector2 way =
      World2Location(go2, go1->transform()->position(), false) - go2->transform()->localPosition();
  const Vector2 direction = engine::Normalized(way);
  return direction == Vector2() ? Vector2(1, 0) : direction;
}

void DescribeScreen(StaticBuilder& type) {
  DescribeOverloadsFor<GameObject>(type);
  DescribeOverloadsFor<Transform>(type);
  type.Static("OnlySetOneTransform", OnlySetOneTransform)
      .Static("OnlySetXYTransform", OnlySetXYTransform)
      .Static("OnlyAddXYTransform", OnlyAddXYTransform)
      .Static("GetBottomLeft", GetBottomLeft)
      .Static("GetTopRight", GetTopRight)
      .Static("GetScreenPoint2D", GetScreenPoint2D)
      .Static("GetNEXOScreenPoint", GetNEXOScreenPoint)
      .Static("Get9Position2D", Overload<Vector3, Vector3, std::vector<Vector3>&>(&Get9Position2D))
      .Static("Get9Position2D", Overload<Vector3, float, float, std::vector<Vector3>&>(&Get9Position2D))
      .Static("GetRad2D", GetRad2D);
}

}  // namespace playpen::GameUtils
