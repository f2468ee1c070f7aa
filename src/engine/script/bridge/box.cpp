/*
 * Wraps host values in Lua userdata that start with a tag and a class. Objects are held by
 * reference and share one box per handle through a weak table, math values are copied into the
 * box, and other structs and views keep a `Place`. The Push functions choose a metatable first and
 * let Enclose build the box beneath it, while FinaliseBox lets go of what a box holds.
 */
#include "engine/script/bridge/box.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/script/bridge/members.h"
#include "engine/script/bridge/views.h"

namespace engine::lua {
namespace {

template <class... T>
constexpr std::array<const Type*, sizeof...(T)> MathTypes() {
  // A math box is filled by copying bytes and gets no finaliser, so its types must fit into
  // `Parts` and need no destructor.
  static_assert(((sizeof(T) <= sizeof(MathBox::Parts) && std::is_trivially_destructible_v<T>)&&...));
  return {&TypeOf<T>()...};
}

constexpr auto kMathTypes = MathTypes<Vector3, Vector2, Color, Quaternion, Rect, Vector4, Bounds, Ray>();

/// Its address is the registry's key of the weak table from an object's handle to its box.
constexpr char kObjectBoxes = 0;

void PushObjectBoxes(lua_State* L) {
  PushCached(L, &kObjectBoxes, [L] {
    lua_newtable(L);
    lua_newtable(L);
    // Weak values let Lua collect a box that no script holds any more; a strong table would keep
    // them all.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  });
}

/// Replaces the metatable on top of the stack with a box that has it.
template <class B>
void Enclose(lua_State* L, B box) {
  if (Machine::Of(L).isTearingDown()) throw Error("The Lua environment has been disposed");
  // The box is constructed before it gets its metatable, so `__gc` cannot meet raw memory. The
  // stack goes from [metatable] to [metatable, box], then [box, metatable], then [box].
  new (lua_newuserdatauv(L, sizeof(B), 0)) B(std::move(box));
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
}

}  // namespace

Place::Pointer ToView(lua_State* L, int index, Kind kind) {
  const auto* box = ToBox<PlacedBox>(L, index);
  return box && box->place->type().kind == kind ? box->place : nullptr;
}

bool IsMathType(const Type& type) {
  return std::ranges::find(kMathTypes, &type) != kMathTypes.end();
}

void PushObjectBox(lua_State* L, const RefBase& object) {
  // Reads the object's class at once, so the reference must not be null here.
  ObjectBox box{{Tag::Object, &object.object()->GetClass()}, object};
  const void* identity = object.handle();
  PushObjectBoxes(L);
  // A box that is found is pushed as it is, even if the object's class has changed since;
  // RefreshClass catches up with that.
  if (lua_rawgetp(L, -1, identity) == LUA_TNIL) {
    lua_pop(L, 1);
    PushInstanceMetatable(L, *box.described);
    Enclose(L, std::move(box));
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, identity);
  }
  lua_remove(L, -2);
}

void PushMathBox(lua_State* L, const Type& type, const void* value) {
  MathBox box{{Tag::Math, &type.described()}, {}};
  // The type must be one that IsMathType accepts, as nothing here checks its size. Parts beyond
  // that size stay zero.
  std::memcpy(box.parts.data(), value, type.size);
  PushInstanceMetatable(L, *box.described);
  Enclose(L, box);
}

void PushPlacedBox(lua_State* L, Place::Pointer place) {
  const Type& type = place->type();
  const Class* described = type.kind == Kind::Struct ? &type.described() : nullptr;
  if (described) {
    PushInstanceMetatable(L, *described);
  } else {
    PushViewMetatable(L, type.kind);
  }
  Enclose(L, PlacedBox{{Tag::Placed, described}, std::move(place)});
}

bool RefreshClass(lua_State* L, int index) {
  auto* box = ToBox<ObjectBox>(L, index);
  if (!box || !box->ref || &box->ref.object()->GetClass() == box->described) return false;
  box->described = &box->ref.object()->GetClass();
  PushInstanceMetatable(L, *box->described);
  // `index` is used again with the metatable on top of the stack, so it must be absolute, not
  // relative to the top.
  lua_setmetatable(L, index);
  return true;
}

int FinaliseBox(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (!box) return 0;
  // A script's own finaliser can still bring the box back into use; it is then no box any more.
  const Tag tag = std::exchange(box->tag, Tag::Finalised);
  if (tag == Tag::Object) static_cast<ObjectBox*>(box)->ref = {};
  if (tag == Tag::Placed) static_cast<PlacedBox*>(box)->place = nullptr;
  return 0;
}

}  // namespace engine::lua
