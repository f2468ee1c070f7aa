/*
 * Describes the math types to the class system, so that their fields, properties, constants and
 * functions can be reached by name. Each function fills the builder for one type, and
 * RegisterMathClasses hands them all over. The three vector types share DescribeVector and then
 * add what depends on their length. Lambdas stand where a function is overloaded, a template or
 * takes its arguments in another order, since its plain address would not do.
 */
#include "engine/core/class.h"
#include "engine/core/classes.h"
#include "engine/core/math.h"

namespace engine {
namespace {

/// What vectors of every length have.
template <class V>
void DescribeVector(ClassBuilder<V>& type) {
  // The fields return references, so a write reaches the vector itself, while magnitude and
  // sqrMagnitude are computed on each read. Lerp clamps `t` to 0 up to 1.
  type.Field("x", [](V& v) -> float& { return v.x; })
      .Field("y", [](V& v) -> float& { return v.y; })
      .Property("magnitude", [](V& v) { return glm::length(v); })
      .Property("sqrMagnitude", [](V& v) { return glm::dot(v, v); })
      .Constant("zero", V(0))
      .Constant("one", V(1))
      .Static("Distance", [](V a, V b) { return glm::distance(a, b); })
      .Static("Dot", [](V a, V b) { return glm::dot(a, b); })
      .Static("Scale", [](V a, V b) { return a * b; })
      .Static("Lerp", [](V from, V to, float t) { return Lerp(from, to, t); });
}

void DescribeVector2(ClassBuilder<Vector2>& type) {
  DescribeVector(type.Name("Vector2"));
  // With a default for both parameters, trailing arguments may be left out: one argument of 3
  // gives (3, 0).
  type.Constructor<float, float>().Defaults({0, 0}).Property("normalized",
                                                             [](Vector2& v) { return Normalized(v); });
}

void DescribeVector3(ClassBuilder<Vector3>& type) {
  DescribeVector(type.Name("Vector3"));
  type.Constructor<float, float, float>()
      .Defaults({0, 0, 0})
      .Field("z", [](Vector3& v) -> float& { return v.z; })
      .Property("normalized", [](Vector3& v) { return Normalized(v); })
      .Constant("right", Vector3(1, 0, 0))
      .Constant("up", Vector3(0, 1, 0))
      .Constant("forward", Vector3(0, 0, 1))
      .Static("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
      .Static("Angle", &AngleBetween)
      .Static("MoveTowards", &MoveTowards);
}

void DescribeVector4(ClassBuilder<Vector4>& type) {
  DescribeVector(type.Name("Vector4"));
  type.Constructor<float, float, float, float>()
      .Defaults({0, 0, 0, 0})
      .Field("z", [](Vector4& v) -> float& { return v.z; })
      .Field("w", [](Vector4& v) -> float& { return v.w; });
}

void DescribeQuaternion(ClassBuilder<Quaternion>& type) {
  // Takes `w` last and passes it first, as glm's constructor wants it. Passing the four straight
  // through would put `x` in the place of `w`.
  type.Name("Quaternion")
      .Constructor([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
      .Field("x", [](Quaternion& q) -> float& { return q.x; })
      .Field("y", [](Quaternion& q) -> float& { return q.y; })
      .Field("z", [](Quaternion& q) -> float& { return q.z; })
      .Field("w", [](Quaternion& q) -> float& { return q.w; })
      .Property("eulerAngles", &ToEuler)
      .Constant("identity", Quaternion())
      .Static("Euler", &FromEuler)
      .Static("Euler",
              [](float x, float y, float z) {
                // Same turn order as the overload that takes one vector; the number of arguments
                // tells the two apart.
                return FromEuler({x, y, z});
              })
      .Static("AngleAxis", &AngleAxis)
      .Static("Inverse", &Inverse)
      .Static("Slerp", &Slerp);
}

void DescribeColor(ClassBuilder<Color>& type) {
  // Defaults belong to the last parameters, so this single 1 is the alpha: three arguments give an
  // opaque color, and fewer than three do not fit.
  type.Constructor<float, float, float, float>()
      .Defaults({1})
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Constant("white", kWhite)
      .Constant("black", kBlack)
      .Constant("clear", kClear)
      .Static("Lerp", [](Color from, Color to, float t) { return Lerp(from, to, t); });
}

void DescribeRect(ClassBuilder<Rect>& type) {
  // Rect and Bounds treat edges differently. A Rect leaves out its upper edges, and two that
  // merely touch do not overlap; a Bounds includes its whole surface, and touching ones intersect.
  type.Constructor<float, float, float, float>()
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("xMax", &Rect::xMax)
      .Property("yMax", &Rect::yMax)
      .Property("size", &Rect::size)
      .Property("center", &Rect::center)
      .Method("Contains", &Rect::Contains)
      .Method("Overlaps", &Rect::Overlaps);
}

void DescribeBounds(ClassBuilder<Bounds>& type) {
  // The second argument is the full size, not the extents: a size of 2 reaches 1 to each side of
  // the center.
  type.Constructor<Vector3, Vector3>()
      .Field("center", &Bounds::center)
      .Field("size", &Bounds::size)
      .Property("extents", &Bounds::extents)
      .Property("min", &Bounds::min)
      .Property("max", &Bounds::max)
      .Method("Contains", &Bounds::Contains)
      .Method("Intersects", &Bounds::Intersects);
}

void DescribeRay(ClassBuilder<Ray>& type) {
  type.Constructor([](Vector3 origin, Vector3 direction) {
        // A unit direction makes the distance given to GetPoint a true length: along (0, 0, 5), a
        // distance of 2 ends 2 away, not 10. The field below is bound directly, so a direction
        // written later is kept as given.
        return Ray{origin, Normalized(direction)};
      })
      .Field("origin", &Ray::origin)
      .Field("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint);
}

}  // namespace

// The functions above are local to this file, so a type described here is known to the class
// system through its line in this list.
void RegisterMathClasses() {
  Register(DescribeVector2);
  Register(DescribeVector3);
  Register(DescribeVector4);
  Register(DescribeQuaternion);
  Register(DescribeColor);
  Register(DescribeRect);
  Register(DescribeBounds);
  Register(DescribeRay);
}

}  // namespace engine
