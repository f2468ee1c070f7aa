#pragma once

#include "engine/script/bridge/machine.h"

// Flags, numbers and enumerations: most of what crosses the bridge, so these are inline.

namespace engine::lua {

/// Room for any of them.
struct alignas(double) Scalar {
  unsigned char bytes[sizeof(double)];
};

inline bool IsScalar(const Type& type) {
  return type.kind <= Kind::Double || type.kind == Kind::Enum;
}

/// Whether a value of the integer or enumeration type can be that number.
bool Holds(const Type& type, lua_Integer number);

inline void PushScalar(lua_State* L, const Type& type, const void* value) {
  if (type.kind == Kind::Float) return lua_pushnumber(L, *static_cast<const float*>(value));
  if (type.kind == Kind::Double) return lua_pushnumber(L, *static_cast<const double*>(value));
  if (type.kind == Kind::Bool) return lua_pushboolean(L, *static_cast<const bool*>(value));
  lua_pushinteger(L, type.GetInteger(value));
}

/// False when the value does not fit.
inline bool ReadScalar(lua_State* L, int index, const Type& type, void* value) {
  if (lua_type(L, index) != (type.kind == Kind::Bool ? LUA_TBOOLEAN : LUA_TNUMBER)) return false;
  if (type.kind == Kind::Float) {
    *static_cast<float*>(value) = static_cast<float>(lua_tonumber(L, index));
  } else if (type.kind == Kind::Double) {
    *static_cast<double*>(value) = lua_tonumber(L, index);
  } else if (type.kind == Kind::Bool) {
    *static_cast<bool*>(value) = lua_toboolean(L, index);
  } else {
    int isWhole = 0;
    const lua_Integer number = lua_tointegerx(L, index, &isWhole);
    if (!isWhole || !Holds(type, number)) return false;
    type.SetInteger(value, number);
  }
  return true;
}

}  // namespace engine::lua
