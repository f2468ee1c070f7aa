#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

/// Plane geometry for drawing and dragging games. Angles are degrees.
namespace playpen::QVUtils {

/// Finds the segment's nearest point and its distance. True when that is the foot of the perpendicular, which
/// may be the second end but not the first.
bool ClosestPointOnLine(engine::Vector2 linePt1, engine::Vector2 linePt2, engine::Vector2 point,
                        engine::Vector2& retPoint, float& d);

/// Positive when `to` lies counter-clockwise of `from`; opposite directions give -180.
float CalcIncludedAngle(engine::Vector2 from, engine::Vector2 to);
/// The same in the ground plane, of x and z.
float CalcIncludedAngle(engine::Vector3 from, engine::Vector3 to);

/// By the even-odd rule.
bool IsPointInPoly(engine::Vector2 testPoint, const std::vector<engine::Vector2>& poly);

/// 0 when the three points are in line; otherwise the sign tells the side.
float IsPointOnLine(engine::Vector2 p, engine::Vector2 start, engine::Vector2 end);

/// Of the endless lines through `p1`, `p2` and through `p3`, `p4`; not finite when they are parallel.
engine::Vector2 CalcLineIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                     engine::Vector2 p4);

/// Drops each corner for which twice the area of the triangle with its neighbours is below `optimization`.
/// `outpoints` is nothing for an empty polygon.
void OptimizePolygon(const std::vector<engine::Vector2>& inpoints,
                     std::optional<std::vector<engine::Vector2>>& outpoints, float optimization);

}  // namespace playpen::QVUtils
