#pragma once

#include "engine/script/bridge/box.h"
#include "engine/script/bridge/scalars.h"

// Values on their way between the host and Lua's stack.

namespace engine::lua {

/// Pushes a copy of a value, or the box of an object. The value is read before Lua allocates anything, so it
/// may lie in a container that a finaliser changes.
void Push(lua_State* L, const Type& type, const void* value);

inline void Push(lua_State* L, const Any& value) {
  Push(L, TypeOf<Any>(), &value);
}

/// Converts values on the stack to the host's types, and keeps count of how far they had to be bent.
class Reader {
 public:
  explicit Reader(lua_State* state) : L(state) {}

  /// `value` is a newly constructed value of the type, and `index` is positive. False when it does not fit.
  bool Read(int index, const Type& type, void* value);

  /// 0 when everything read was just what was wanted. Of several overloads the cheapest is called.
  int cost() const { return m_cost; }

 private:
  static constexpr int kSlight = 1;
  static constexpr int kConverted = 4;
  static constexpr int kLastResort = 8;

  bool ReadStruct(int index, const Type& type, void* value);
  bool ReadObject(int index, const Class& wanted, RefBase& object);
  bool ReadClass(int index, const Class*& described);
  bool ReadDelegate(int index, const Type& type, DelegateBase& delegate);
  bool ReadContainer(int index, const Type& type, void* value);
  bool ReadList(int index, const Type& type, void* list);
  bool ReadMap(int index, const Type& type, void* map);
  bool ReadFields(int index, const Class& described, void* self);
  /// Reads and pops the value on top of the stack, which is a part of a table.
  bool ReadPart(const Type& type, void* value);

  lua_State* L;
  int m_cost = 0;
  int m_depth = 0;
};

/// Tables, functions and coroutines become `LuaValue`s.
Any ReadAny(lua_State* L, int index);
/// The whole stack.
std::vector<Any> ReadAll(lua_State* L);
/// An `Any` of exactly that type; throws, naming the `subject`, when the value does not fit.
Any ReadAs(lua_State* L, int index, const Type& type, std::string_view subject);

/// What the value is, for messages: "string", "nil", "GameObject".
std::string KindName(lua_State* L, int index);
[[noreturn]] void ThrowMismatch(lua_State* L, int index, const Type& type, std::string_view subject);

}  // namespace engine::lua
