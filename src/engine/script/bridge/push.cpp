/*
 * Turns a C++ value into a Lua one according to its type's kind. Scalars, text and math structs
 * get direct forms, optionals and `Any` recurse into what they contain, and the kinds that leave
 * the switch become a box around a copy.
 */
#include "engine/script/bridge/class_tables.h"
#include "engine/script/bridge/convert.h"

namespace engine::lua {
namespace {

void PushObject(lua_State* L, const RefBase& object) {
  if (!object) return lua_pushnil(L);
  const auto* held = dynamic_cast<const LuaValue*>(object.object());
  // A value that came from this Lua state returns as itself, not as a box around its holder.
  if (held && held->anchor().BelongsTo(L)) return held->anchor().Push(L);
  PushObjectBox(L, object);
}

void PushOrNil(lua_State* L, const Type* type, const void* value) {
  // Testing `value` first allows `type` to be null when there is nothing to push.
  if (!value) return lua_pushnil(L);
  Push(L, *type, value);
}

}  // namespace

void Push(lua_State* L, const Type& type, const void* value) {
  switch (type.kind) {
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Float:
    case Kind::Double:
      return PushScalar(L, type, value);
    case Kind::String:
      return PushText(L, *static_cast<const std::string*>(value));
    case Kind::Object:
      return PushObject(L, *static_cast<const RefBase*>(value));
    case Kind::Class: {
      const Class* described = *static_cast<const Class* const*>(value);
      return described ? PushClassTable(L, *described) : lua_pushnil(L);
    }
    case Kind::Optional:
      return PushOrNil(L, type.element, type.optional->value(const_cast<void*>(value)));
    case Kind::Any:
      return PushOrNil(L, static_cast<const Any*>(value)->type(), static_cast<const Any*>(value)->data());
    case Kind::Struct:
      if (IsMathType(type)) return PushMathBox(L, type, value);
      break;
    case Kind::Delegate:
      if (!*static_cast<const DelegateBase*>(value)) return lua_pushnil(L);
      break;
    case Kind::List:
    case Kind::Map:
      break;
  }
  // The box owns this copy, so changes by the script don't reach `value`.
  PushPlacedBox(L, Place::OfCopy(type, value));
}

}  // namespace engine::lua
