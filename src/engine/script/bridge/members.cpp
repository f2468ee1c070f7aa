/*
 * Gives boxes of host values their members in Lua, through the `__index` and `__newindex` of one
 * metatable for each class. A member's first use finds it by text and makes its `Binding`, which
 * the machine keeps; later uses mostly recall it by the class and the address of the name. From
 * there a method's closure is pushed, or a value is read or written at the address that `SelfOf`
 * gives. That address is null once the object is destroyed, which throws before the host's code is
 * reached.
 */
#include "engine/script/bridge/members.h"

#include <algorithm>

#include "engine/script/bridge/call.h"
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/operators.h"
#include "engine/script/bridge/values.h"

namespace engine::lua {
namespace {

// Sizes the arrays in `CallWithScalars`; `IsScalarOnly` must check against the same bound, or they
// would overflow.
constexpr int kMaxScalars = 4;
// Differs from 0 and 1, the counts of results that the short way can return.
constexpr int kNotCalled = -1;

Callee CalleeOf(const Member& member) {
  return {member.owner->name(), member.name};
}

void AcceptClass(lua_State* L, const Box* box, Binding& binding) {
  const Member& member = *binding.member;
  RefreshClass(L, 1);
  if (!box || !box->described || !box->described->Is(*member.owner)) {
    throw Error(fmt::format("{} expects {} before the \":\", got {}", member.FullName(), member.owner->name(),
                            KindName(L, 1)));
  }
  // Only the last class is remembered, so calls that alternate between two derived classes come
  // through here each time.
  binding.accepted = box->described;
}

/// The `self` for a member, from index 1. It holds on to what the box holds: a box that a script's finaliser
/// has brought back may itself be finalised in the middle of a call.
class Self {
 public:
  [[gnu::always_inline]] Self(lua_State* L, Binding& binding) {
    if (binding.member->isStatic) return;
    Box* box = ToBox(L, 1);
    // Usually one comparison of pointers settles it: the box is of the class that this member
    // accepted last.
    if (!box || !box->described || box->described != binding.accepted) [[unlikely]] {
      AcceptClass(L, box, binding);
    }
    m_address = SelfOf(*box);
    if (!m_address) ThrowDestroyed(*binding.member);
    if (box->tag == Tag::Object) m_object = static_cast<ObjectBox*>(box)->ref;
    if (box->tag == Tag::Placed) m_place = static_cast<PlacedBox*>(box)->place;
  }

  // Null only for a static member, since otherwise the constructor has thrown.
  operator void*() const { return m_address; }

 private:
  void* m_address = nullptr;
  RefBase m_object;
  Place::Pointer m_place;
};

/// Whether the method has one overload, which takes a few numbers or flags and answers at most one.
bool IsScalarOnly(const Member& method) {
  // There must be at least one overload, as the first is read before they are counted.
  const Signature& signature = *method.overloads.front().signature;
  // A parameter by reference is ruled out because the short way pushes the result alone, and could
  // not hand back a changed argument.
  const auto isScalar = [](const Parameter& parameter) {
    return IsScalar(*parameter.type) && !parameter.byReference;
  };
  return method.overloads.size() == 1 && (!signature.result || IsScalar(*signature.result)) &&
         signature.parameters.size() <= kMaxScalars && std::ranges::all_of(signature.parameters, isScalar);
}

/// The short way to call such a method. It leaves defaults and wrong arguments to `CallBest`.
[[gnu::always_inline]] inline int CallWithScalars(lua_State* L, int first, const Member& method, void* self) {
  const Callable& overload = method.overloads.front();
  const Signature& signature = *overload.signature;
  const int count = static_cast<int>(signature.parameters.size());
  // With two parameters after a `self`, `first` is 2 and the top must be 3. Fewer arguments may
  // mean defaults, so any other count is left to `CallBest`.
  if (lua_gettop(L) != first + count - 1) return kNotCalled;

  Scalar values[kMaxScalars];
  void* arguments[kMaxScalars];
  for (int i = 0; i < count; ++i) {
    arguments[i] = &values[i];
    // Nothing has been called and the arguments are still on the stack, so `CallBest` can start
    // afresh.
    if (!ReadScalar(L, first + i, *signature.parameters[i].type, &values[i])) return kNotCalled;
  }
  Scalar result;
  CallHost(method, [&] { overload(self, arguments, &result); });
  if (!signature.result) return 0;
  PushScalar(L, *signature.result, &result);
  return 1;
}

int CallMethod(lua_State* L) {
  Binding& binding = *Upvalue<Binding>(L, 1);
  const Member& method = *binding.member;
  const Self self(L, binding);
  // The object before the ":" takes index 1, unless the method is static.
  const int first = method.isStatic ? 1 : 2;
  if (binding.isScalarOnly) {
    if (const int results = CallWithScalars(L, first, method, self); results != kNotCalled) return results;
  }
  return CallBest(L, first, method.overloads, self, CalleeOf(method));
}

int IsNull(lua_State* L) {
  const auto* box = ToBox<ObjectBox>(L, 1);
  if (!box && !lua_isnil(L, 1)) ThrowMismatch(L, 1, TypeOf<Ref<Object>>(), "Object.IsNull");
  // True for nil too, so a script can ask about a value that may be missing.
  lua_pushboolean(L, !box || !box->ref);
  return 1;
}

Place::Pointer PlaceOf(lua_State* L, const Member& member) {
  if (member.isStatic) return Place::OfMember(RefBase(), member);
  if (const auto* object = ToBox<ObjectBox>(L, 1)) return Place::OfMember(object->ref, member);
  // The member lies in something that is itself reached through a place, so its own place is made
  // from that one.
  return Place::OfMember(ToBox<PlacedBox>(L, 1)->place, member);
}

void PushComputedValue(lua_State* L, const Member& member, void* self) {
  // Holds the getter's result until it has been pushed.
  Values values;
  void* value = values.Add(*member.type);
  CallHost(member, [&] { member.Read(self, value); });
  Push(L, *member.type, value);
}

[[gnu::always_inline]] inline void PushValue(lua_State* L, const Member& member, void* self) {
  if (!self && !member.isStatic) ThrowDestroyed(member);
  const Type& type = *member.type;
  if (IsScalar(type) && member.getter.thunk) {
    Scalar value;
    CallHost(member, [&] { member.getter(self, nullptr, &value); });
    return PushScalar(L, type, &value);
  }
  // This must come before the next case, which would push a copy: changes that a script makes to a
  // list or another viewed value have to reach the host's own.
  if (IsViewed(type) && member.isWritable()) return PushPlacedBox(L, PlaceOf(L, member));
  if (member.locate) return Push(L, type, member.Address(self));
  PushComputedValue(L, member, self);
}

/// The member named at index 2 of the box at index 1, found by its text. Null for "IsNull", which it pushes.
Binding* LookUp(lua_State* L) {
  RefreshClass(L, 1);
  const Box* box = ToBox(L, 1);
  const Class* described = box ? box->described : nullptr;
  if (described && PushIsNull(L, *described, TextAt(L, 2))) return nullptr;
  Binding* binding = described ? FindBinding(L, *described, TextAt(L, 2)) : nullptr;
  if (!binding) ThrowNoMember(L, KindName(L, 1), 2);
  // The binding keeps its name in the registry, so no other string can get this address while the
  // state lives.
  Machine::Of(L).bindings.RecentFor(described, binding->name) = {described, binding->name, binding};
  return binding;
}

/// The same member if it has been used lately, else null.
[[gnu::always_inline]] inline Binding* Recall(lua_State* L, const Box* box) {
  if (!box) return nullptr;
  // Lua keeps one copy of a short string, so equal names have equal addresses. A long one may have
  // another address each time, and then goes through `LookUp` again.
  const void* name = lua_topointer(L, 2);
  const auto& recent = Machine::Of(L).bindings.RecentFor(box->described, name);
  // Other members may share the slot, so both the class and the name must match.
  return recent.described == box->described && recent.name == name ? recent.binding : nullptr;
}

int Index(lua_State* L) {
  Box* box = ToBox(L, 1);
  Binding* binding = Recall(L, box);
  if (!binding) [[unlikely]] {
    binding = LookUp(L);
    // `LookUp` has left the function for "IsNull" on the stack.
    if (!binding) return 1;
  }
  if (binding->function) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, binding->function);
  } else {
    // There is a box here: neither `Recall` nor `LookUp` gives a binding without one.
    PushValue(L, *binding->member, SelfOf(*box));
  }
  return 1;
}

int NewIndex(lua_State* L) {
  lua_settop(L, 3);
  Binding* binding = Recall(L, ToBox(L, 1));
  if (!binding) binding = LookUp(L);
  if (!binding) throw Error("Object.IsNull is a method");
  SetValue(L, *binding);
  return 0;
}

int ObjectToString(lua_State* L) {
  const auto* box = ToBox<ObjectBox>(L, 1);
  const Object* object = box ? box->ref.object() : nullptr;
  const std::string kind = KindName(L, 1);
  if (!object) {
    PushText(L, "destroyed " + kind);
  } else {
    // An object named "Door" of class Light reads "Door (Light)", and without a name just "Light".
    PushText(L, object->name().empty() ? kind : fmt::format("{} ({})", object->name(), kind));
  }
  return 1;
}

void NewInstanceMetatable(lua_State* L, const Class& described) {
  static constexpr luaL_Reg kAccess[] = {{"__index", Entry<Index>}, {"__newindex", Entry<NewIndex>}, {}};
  NewHiddenMetatable(L, described.name());
  luaL_setfuncs(L, kAccess, 0);

  // Math values get operators and return here, before the box finaliser is set.
  if (described.valueType() && IsMathType(*described.valueType())) return AddOperators(L);
  // Lua notes that a value needs finalising when it is given its metatable, so `__gc` must be
  // there before the first box uses this one.
  lua_pushcfunction(L, FinaliseBox);
  lua_setfield(L, -2, "__gc");
  if (described.form() == Class::Form::Object) {
    lua_pushcfunction(L, Entry<ObjectToString>);
    lua_setfield(L, -2, "__tostring");
  }
}

}  // namespace

void PushInstanceMetatable(lua_State* L, const Class& described) {
  // Kept under the address of the class, which must therefore stay the same for as long as the
  // state lives.
  PushCached(L, &described, [&] { NewInstanceMetatable(L, described); });
}

Binding* FindBinding(lua_State* L, const Class& described, std::string_view name) {
  const Member* member = described.Find(name);
  if (!member || !(member->use & kScript)) return nullptr;
  Binding& binding = Machine::Of(L).bindings.all[member];
  // A member is set only in a finished binding.
  if (binding.member) return &binding;

  PushText(L, name);
  binding.name = lua_topointer(L, -1);
  luaL_ref(L, LUA_REGISTRYINDEX);
  if (member->isMethod()) {
    binding.isScalarOnly = IsScalarOnly(*member);
    // The closure holds the binding's address, so the elements of `all` must not move.
    PushPointer(L, &binding);
    lua_pushcclosure(L, Entry<CallMethod>, 1);
    // No longer 0, which tells `Index` and `PushMember` that this is a method.
    binding.function = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  // Set last: if Lua runs out of memory above, the next lookup makes the binding again and does
  // not use half of one.
  binding.member = member;
  return &binding;
}

bool PushIsNull(lua_State* L, const Class& described, std::string_view name) {
  // Pushes nothing when the answer is false.
  if (name != "IsNull" || described.form() != Class::Form::Object) return false;
  lua_pushcfunction(L, Entry<IsNull>);
  return true;
}

void PushMember(lua_State* L, Binding& binding) {
  if (binding.function) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, binding.function);
  } else {
    // The temporary `Self` lasts until `PushValue` returns, and keeps what it refers to alive for
    // that long.
    PushValue(L, *binding.member, Self(L, binding));
  }
}

void SetValue(lua_State* L, Binding& binding) {
  const Member& member = *binding.member;
  if (member.isMethod()) throw Error(member.FullName() + " is a method");
  if (!member.isWritable()) throw Error(member.FullName() + " cannot be written");
  Values values;
  void* value = values.Add(*member.type);
  if (!Reader(L).Read(3, *member.type, value)) ThrowMismatch(L, 3, *member.type, member.FullName());
  // Taken after the conversion, so that whatever Lua runs while reading the value cannot leave
  // this address stale.
  const Self self(L, binding);
  CallHost(member, [&] { member.Write(self, value); });
}

void ThrowNoMember(lua_State* L, std::string_view owner, int keyIndex) {
  // A key of any type gets a text here, even nil or a table. The text stays on the stack, and so
  // remains valid while the message is made.
  throw Error(fmt::format("{} has no member \"{}\"", owner, luaL_tolstring(L, keyIndex, nullptr)));
}

}  // namespace engine::lua
