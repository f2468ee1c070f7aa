#pragma once

#include <array>

#include "engine/script/bridge/machine.h"
#include "engine/script/bridge/place.h"

// The userdata that stand for the host's values.

namespace engine::lua {

/// The first word of a box. The only other userdata in a script's reach, a file, begins with a pointer, which
/// is never one of these.
enum class Tag : std::uint64_t { Object = 1, Math, Placed, Finalised };

struct Box {
  Tag tag;
  const Class* described;  ///< Null for a view.
};

struct ObjectBox : Box {
  static constexpr Tag kTag = Tag::Object;
  RefBase ref;
};

/// A vector, a colour or the like. It is nothing but floats, so it needs no finaliser, which makes it cheap.
struct MathBox : Box {
  static constexpr Tag kTag = Tag::Math;
  using Parts = std::array<float, 6>;
  Parts parts;
};

/// Any other struct, or a view of a list, a map or a delegate.
struct PlacedBox : Box {
  static constexpr Tag kTag = Tag::Placed;
  Place::Pointer place;
};

/// Null when the value is something else.
inline Box* ToBox(lua_State* L, int index) {
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box && box->tag >= Tag::Object && box->tag < Tag::Finalised ? box : nullptr;
}

template <class B>
B* ToBox(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  return box && box->tag == B::kTag ? static_cast<B*>(box) : nullptr;
}

/// What the box's members take as `self`; null for a destroyed object.
inline void* SelfOf(Box& box) {
  if (box.tag == Tag::Object) return static_cast<ObjectBox&>(box).ref.object();
  if (box.tag == Tag::Math) return static_cast<MathBox&>(box).parts.data();
  return box.tag == Tag::Placed ? static_cast<PlacedBox&>(box).place->Locate() : nullptr;
}

/// The place of a view of that kind, or null.
Place::Pointer ToView(lua_State* L, int index, Kind kind);

bool IsMathType(const Type& type);

/// The same object is always the same box.
void PushObjectBox(lua_State* L, const RefBase& object);
void PushMathBox(lua_State* L, const Type& type, const void* value);
void PushPlacedBox(lua_State* L, Place::Pointer place);

/// Brings the class of an object's box up to date: a transform can turn into a rectangle transform. False
/// when it already was.
bool RefreshClass(lua_State* L, int index);

/// The `__gc` of the boxes that need one.
int FinaliseBox(lua_State* L);

}  // namespace engine::lua
