/*
 * Implements the Lua metamethods for boxes of float parts. A handler turns its arguments into
 * `Operand` copies, works on them part by part and pushes a fresh result, so the script's own
 * values stay unchanged. `Combine` carries the arithmetic, while `Multiply` turns to `Rotate` when
 * a quaternion stands on the left.
 */
#include "engine/script/bridge/operators.h"

#include <algorithm>
#include <functional>

#include "engine/core/math.h"
#include "engine/script/bridge/convert.h"

namespace engine::lua {
namespace {

constexpr float kEqualWithin = 1e-5f;

struct Operand {
  const Type* type = nullptr;  ///< Null for a number, which fills every part.
  MathBox::Parts parts{};

  template <class T>
  bool Is() const {
    return type == &TypeOf<T>();
  }
  bool isVector2Or3() const { return Is<Vector2>() || Is<Vector3>(); }
  bool hasArithmetic() const { return !type || isVector2Or3() || Is<Vector4>() || Is<Color>(); }
  std::size_t count() const { return type ? type->size / sizeof(float) : 0; }
};

std::optional<Operand> ToOperand(lua_State* L, int index) {
  if (const auto* box = ToBox<MathBox>(L, index)) return Operand{box->described->valueType(), box->parts};
  if (lua_type(L, index) != LUA_TNUMBER) return std::nullopt;
  Operand number;
  number.parts.fill(static_cast<float>(lua_tonumber(L, index)));
  return number;
}

bool AreAlike(const Operand& a, const Operand& b) {
  return a.type == b.type || (a.isVector2Or3() && b.isVector2Or3());
}

/// Applies an operation part by part. Of a `Vector2` and a `Vector3` comes a `Vector3`.
template <class Operation>
int Combine(lua_State* L, char symbol, bool takesNumbers) {
  const auto a = ToOperand(L, 1);
  const auto b = ToOperand(L, 2);
  // Two boxes need alike types, while a box and a number need `takesNumbers`. Comparing the types
  // also turns down two plain numbers, both null, so `result.type` below is never null.
  const bool fit = a && b && a->hasArithmetic() && b->hasArithmetic() &&
                   (a->type && b->type ? AreAlike(*a, *b) : takesNumbers && a->type != b->type);
  if (!fit) throw Error(fmt::format("There is no {} {} {}", KindName(L, 1), symbol, KindName(L, 2)));

  // A number counts 0 parts, so the box decides the result's type and length. 1 / (2, 4) gives
  // (0.5, 0.25).
  Operand result = a->count() >= b->count() ? *a : *b;
  for (std::size_t i = 0; i < result.count(); ++i) result.parts[i] = Operation()(a->parts[i], b->parts[i]);
  PushMathBox(L, *result.type, result.parts.data());
  return 1;
}

int Add(lua_State* L) {
  return Combine<std::plus<>>(L, '+', false);
}

int Subtract(lua_State* L) {
  return Combine<std::minus<>>(L, '-', false);
}

int Divide(lua_State* L) {
  return Combine<std::divides<>>(L, '/', true);
}

template <class T>
int Rotate(lua_State* L) {
  const auto rotation = ReadAs(L, 1, TypeOf<Quaternion>(), "*").As<Quaternion>();
  // `ReadAs` also takes a `Vector2` where a `Vector3` is wanted, with 0 as its third part.
  const T result = rotation * ReadAs(L, 2, TypeOf<T>(), "Quaternion *").template As<T>();
  PushMathBox(L, TypeOf<T>(), &result);
  return 1;
}

int Multiply(lua_State* L) {
  // A quaternion on the right alone ends in `Combine`, which throws because quaternions have no
  // arithmetic there.
  if (!ToOperand(L, 1).value_or(Operand()).Is<Quaternion>()) return Combine<std::multiplies<>>(L, '*', true);
  return ToOperand(L, 2).value_or(Operand()).Is<Quaternion>() ? Rotate<Quaternion>(L) : Rotate<Vector3>(L);
}

int Negate(lua_State* L) {
  // Lua passes the operand of a unary minus twice, so the second copy makes way for the -1.
  lua_settop(L, 1);
  lua_pushnumber(L, -1);
  return Combine<std::multiplies<>>(L, '*', true);
}

int Equals(lua_State* L) {
  const auto a = ToOperand(L, 1);
  const auto b = ToOperand(L, 2);
  // Equal infinities need the `==`, since their difference is NaN.
  const auto isNear = [](float x, float y) { return x == y || std::abs(x - y) < kEqualWithin; };
  // Unused parts count too: (1, 2) equals (1, 2, 0) but not (1, 2, 0.5).
  lua_pushboolean(L, a && b && AreAlike(*a, *b) && std::ranges::equal(a->parts, b->parts, isNear));
  return 1;
}

int ToString(lua_State* L) {
  const Operand value = ToOperand(L, 1).value_or(Operand());
  std::string parts;
  for (std::size_t i = 0; i < value.count(); ++i) {
    parts += fmt::format("{}{:g}", i == 0 ? "" : ", ", value.parts[i] + 0.0f);  // Adding 0 turns -0 into 0.
  }
  PushText(L, "(" + parts + ")");
  return 1;
}

}  // namespace

void AddOperators(lua_State* L) {
  // The empty entry ends the list for `luaL_setfuncs`.
  static constexpr luaL_Reg kOperators[] = {{"__add", Entry<Add>},           {"__sub", Entry<Subtract>},
                                            {"__mul", Entry<Multiply>},      {"__div", Entry<Divide>},
                                            {"__unm", Entry<Negate>},        {"__eq", Entry<Equals>},
                                            {"__tostring", Entry<ToString>}, {}};
  luaL_setfuncs(L, kOperators, 0);
}

}  // namespace engine::lua
