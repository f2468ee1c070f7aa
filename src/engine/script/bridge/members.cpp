#include "engine/script/bridge/members.h"

#include "engine/script/bridge/call.h"
#include "engine/script/bridge/convert.h"
#include "engine/script/bridge/operators.h"
#include "engine/script/bridge/values.h"

namespace engine::lua {
namespace {

constexpr int kKnownMembers = lua_upvalueindex(1);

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
  binding.accepted = box->described;
}

/// The `self` for a member, from index 1. Always inlined: it is on the path of every access.
[[gnu::always_inline]] inline void* CheckSelf(lua_State* L, Binding& binding) {
  if (binding.member->isStatic) return nullptr;
  Box* box = ToBox(L, 1);
  if (!box || !box->described || box->described != binding.accepted) [[unlikely]] {
    AcceptClass(L, box, binding);
  }
  void* self = SelfOf(*box);
  if (!self) ThrowDestroyed(*binding.member);
  return self;
}

int CallMethod(lua_State* L) {
  Binding& binding = *Upvalue<Binding>(L, 1);
  const Member& method = *binding.member;
  void* self = CheckSelf(L, binding);
  return CallBest(L, method.isStatic ? 1 : 2, method.overloads, self, CalleeOf(method));
}

/// Not a described method, since it alone is meant for destroyed objects.
int IsNull(lua_State* L) {
  const auto* box = ToBox<ObjectBox>(L, 1);
  if (!box && !lua_isnil(L, 1)) ThrowMismatch(L, 1, TypeOf<Ref<Object>>(), "Object.IsNull");
  lua_pushboolean(L, !box || !box->ref);
  return 1;
}

Place::Pointer PlaceOf(lua_State* L, const Member& member) {
  if (member.isStatic) return Place::OfMember(RefBase(), member);
  if (const auto* object = ToBox<ObjectBox>(L, 1)) return Place::OfMember(object->ref, member);
  return Place::OfMember(ToBox<PlacedBox>(L, 1)->place, member);
}

/// Pushes the member named at index 2 after it was not among the known ones, and answers its Lua type.
int LearnMember(lua_State* L) {
  const bool hasChangedClass = RefreshClass(L, 1);
  const Box* box = ToBox(L, 1);
  if (!box || !box->described || !PushMember(L, *box->described, TextAt(L, 2))) {
    ThrowNoMember(L, KindName(L, 1), 2);
  }
  if (!hasChangedClass) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, kKnownMembers);
  }
  return lua_type(L, -1);
}

/// Pushes the member named at index 2, and answers its binding unless it is a method.
inline Binding* FindMember(lua_State* L) {
  lua_pushvalue(L, 2);
  int found = lua_rawget(L, kKnownMembers);
  if (found == LUA_TNIL) [[unlikely]] {
    found = LearnMember(L);
  }
  return found == LUA_TFUNCTION ? nullptr : static_cast<Binding*>(lua_touserdata(L, -1));
}

int Index(lua_State* L) {
  if (Binding* binding = FindMember(L)) GetValue(L, *binding);
  return 1;
}

int NewIndex(lua_State* L) {
  lua_settop(L, 3);
  Binding* binding = FindMember(L);
  if (!binding) throw Error(fmt::format("{}.{} is a method", KindName(L, 1), TextAt(L, 2)));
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
    PushText(L, object->name().empty() ? kind : fmt::format("{} ({})", object->name(), kind));
  }
  return 1;
}

void NewInstanceMetatable(lua_State* L, const Class& described) {
  static constexpr luaL_Reg kAccess[] = {{"__index", Entry<Index>}, {"__newindex", Entry<NewIndex>}, {}};
  NewHiddenMetatable(L, described.name());
  lua_newtable(L);
  luaL_setfuncs(L, kAccess, 1);

  if (described.valueType() && IsMathType(*described.valueType())) return AddOperators(L);
  lua_pushcfunction(L, FinaliseBox);
  lua_setfield(L, -2, "__gc");
  if (described.form() == Class::Form::Object) {
    lua_pushcfunction(L, Entry<ObjectToString>);
    lua_setfield(L, -2, "__tostring");
  }
}

}  // namespace

void PushInstanceMetatable(lua_State* L, const Class& described) {
  PushCached(L, &described, [&] { NewInstanceMetatable(L, described); });
}

bool PushMember(lua_State* L, const Class& described, std::string_view name) {
  if (name == "IsNull" && described.form() == Class::Form::Object) {
    lua_pushcfunction(L, Entry<IsNull>);
    return true;
  }
  const Member* member = described.Find(name);
  if (!member || !(member->use & kScript)) return false;
  PushCached(L, member, [&] {
    PushPointer(L, &Machine::Of(L).bindings.emplace_back(member));
    if (member->isMethod()) lua_pushcclosure(L, Entry<CallMethod>, 1);
  });
  return true;
}

void GetValue(lua_State* L, Binding& binding) {
  const Member& member = *binding.member;
  void* self = CheckSelf(L, binding);
  if (IsViewed(*member.type) && member.isWritable()) return PushPlacedBox(L, PlaceOf(L, member));
  if (member.locate) return Push(L, *member.type, member.Address(self));

  Values values;
  void* value = values.Add(*member.type);
  CallHost(CalleeOf(member), [&] { member.Read(self, value); });
  Push(L, *member.type, value);
}

void SetValue(lua_State* L, Binding& binding) {
  const Member& member = *binding.member;
  if (!member.isWritable()) throw Error(member.FullName() + " cannot be written");
  Values values;
  void* value = values.Add(*member.type);
  if (!Reader(L).Read(3, *member.type, value)) ThrowMismatch(L, 3, *member.type, member.FullName());
  void* self = CheckSelf(L, binding);
  CallHost(CalleeOf(member), [&] { member.Write(self, value); });
}

void ThrowNoMember(lua_State* L, std::string_view owner, int keyIndex) {
  throw Error(fmt::format("{} has no member \"{}\"", owner, luaL_tolstring(L, keyIndex, nullptr)));
}

}  // namespace engine::lua
