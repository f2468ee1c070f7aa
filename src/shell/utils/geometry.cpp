/*
 * Works out nearest points, angles, crossings and point-in-polygon tests in the plane, and thins
 * out polygons. Several functions rest on the cross product, whose sign tells the side and whose
 * size is twice a triangle's area. They keep no state between calls.
 */
#include "shell/utils/geometry.h"

#include <cmath>

#include "shell/describe.h"

namespace playpen::QVUtils {
namespace {

using engine::Vector2;
using engine::Vector3;

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

bool ClosestPointOnLine(Vector2 linePt1, Vector2 linePt2, Vector2 point, Vector2& retPoint, float& d) {
  const Vector2 direction = engine::Normalized(linePt2 - linePt1);
  const float along = glm::dot(point - linePt1, direction);
  // `along` is the signed distance from `linePt1` to the foot. For (0,0) to (10,0) and the point
  // (4,3) it is 4, so the nearest point is (4,0) and `d` is 3. Outside the range the nearer end is
  // taken, `linePt2` on a tie.
  const bool isBeside = along > 0 && along <= glm::dot(linePt2 - linePt1, direction);
  if (isBeside) {
    retPoint = linePt1 + direction * along;
  } else {
    retPoint = glm::distance(point, linePt1) < glm::distance(point, linePt2) ? linePt1 : linePt2;
  }
  d = glm::distance(point, retPoint);
  return isBeside;
}

float CalcIncludedAngle(Vector2 from, Vector2 to) {
  const float angle = engine::AngleBetween(Vector3(from, 0), Vector3(to, 0));
  // From (1,0) to (0,1) the cross product is 1 and the angle 90; swapped, it is -90.
  return Cross(from, to) > 0 ? angle : -angle;
}

float CalcIncludedAngle(Vector3 from, Vector3 to) {
  return CalcIncludedAngle(Vector2(from.x, from.z), Vector2(to.x, to.z));
}

bool IsPointInPoly(Vector2 testPoint, const std::vector<Vector2>& poly) {
  bool inside = false;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2 to = poly[i];
    const Vector2 from = i == 0 ? poly.back() : poly[i - 1];
    // Skips edges that do not cross the point's height. The same strict test at both ends counts a
    // shared corner consistently, and it drops level edges, which would divide by zero below.
    if ((to.y > testPoint.y) == (from.y > testPoint.y)) continue;
    // For the edge from (0,0) to (4,4) at height 1 this gives 4 - 4 * 3 / 4 = 1. Only crossings to
    // the left of the point flip the result.
    const float crossing = to.x + (from.x - to.x) * (to.y - testPoint.y) / (to.y - from.y);
    if (testPoint.x > crossing) inside = !inside;
  }
  return inside;
}

float IsPointOnLine(Vector2 p, Vector2 start, Vector2 end) {
  return Cross(start - p, end - p);
}

Vector2 CalcLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  const Vector2 first = p2 - p1;
  const Vector2 second = p4 - p3;
  // The quotient is the share of `first` to walk from `p1`. For (0,0)-(2,2) and (0,2)-(2,0) it is
  // -4 / -8 = 0.5, which gives (1,1).
  return p1 + first * (Cross(p3 - p1, second) / Cross(first, second));
}

void OptimizePolygon(const std::vector<Vector2>& inpoints, std::optional<std::vector<Vector2>>& outpoints,
                     float optimization) {
  outpoints.reset();
  if (inpoints.empty()) return;
  const auto isFlat = [&](Vector2 before, Vector2 corner, Vector2 after) {
    return std::abs(Cross(corner - before, after - before)) < optimization;
  };

  std::vector<Vector2> kept = {inpoints[0]};
  for (std::size_t i = 1; i < inpoints.size(); ++i) {
    // Measured from the last kept corner, not the previous input one, so a slow curve is not
    // dropped bit by bit. The last corner takes the first input corner as its neighbour.
    if (!isFlat(kept.back(), inpoints[i], inpoints[(i + 1) % inpoints.size()])) kept.push_back(inpoints[i]);
  }
  // The first corner is judged last, and when it goes the last one takes its place.
  if (kept.size() > 1 && isFlat(kept.back(), kept[0], kept[1])) {
    kept[0] = kept.back();
    kept.pop_back();
  }
  outpoints = std::move(kept);
}

void DescribeGeometry(engine::StaticBuilder& type) {
  type.Static("ClosestPointOnLine", &ClosestPointOnLine)
      .Static("CalcIncludedAngle", Overload<Vector2, Vector2>(&CalcIncludedAngle))
      .Static("CalcIncludedAngle", Overload<Vector3, Vector3>(&CalcIncludedAngle))
      .Static("IsPointInPoly", &IsPointInPoly)
      .Static("IsPointOnLine", &IsPointOnLine)
      .Static("CalcLineIntersection", &CalcLineIntersection)
      .Static("OptimizePolygon", &OptimizePolygon);
}

}  // namespace playpen::QVUtils
