/*
 * Converts Lua values into C++ ones, either to a wanted type through `Reader` or to whatever suits
 * the value through `ReadAny`. `Reader::Read` picks a method by the type's kind; tables lead back
 * to it through `ReadPart`, one level deeper. The result says whether the value fits, while
 * `m_cost` adds up how far it is from an exact match. `ReadAs` starts from a default value and
 * turns a misfit into an error.
 */
#include <algorithm>
#include <bit>

#include "engine/core/math.h"
#include "engine/script/bridge/callback.h"
#include "engine/script/bridge/class_tables.h"
#include "engine/script/bridge/convert.h"

namespace engine::lua {
namespace {

/// Ends the reading of a table that contains itself.
constexpr int kMaxTableDepth = 32;
/// A sparse table can claim any length.
constexpr lua_Unsigned kMaxListLength = 1 << 26;

// One byte gives a limit of 128 when signed, so -128 to 127 fit, and of 256 when unsigned. Eight
// bytes return early, because an unsigned type would otherwise shift by 64, which is undefined.
bool IsInRange(const Type& type, lua_Integer number) {
  if (!type.isSigned && number < 0) return false;
  if (type.size == sizeof number) return true;
  const lua_Integer limit = lua_Integer{1} << (8 * type.size - type.isSigned);
  return number >= -limit && number < limit;
}

/// A value that has a name, or a combination of flags. The host may index a table with it.
bool IsEnumerated(const Class& enumeration, lua_Integer number) {
  std::uint64_t flags = 0;
  bool areFlags = true;
  for (const Enumerator& enumerator : enumeration.enumerators()) {
    if (enumerator.value == number) return true;
    areFlags &= std::popcount(static_cast<std::uint64_t>(enumerator.value)) <= 1;
    flags |= enumerator.value;
  }
  // Flags need single-bit values covering at least three bits. With 1, 2 and 4, the number 5
  // passes and 8 fails. A plain 0, 1, 2 covers just two bits, so 3 is refused. An enumeration
  // without enumerators takes any number.
  return enumeration.enumerators().empty() || (areFlags && std::popcount(flags) > 2 && !(number & ~flags));
}

bool IsVector2Or3(const Type& type) {
  return &type == &TypeOf<Vector2>() || &type == &TypeOf<Vector3>();
}

Ref<LuaValue> Hold(lua_State* L, int index) {
  auto anchor = std::make_unique<Anchor>(L, index);
  if (lua_istable(L, index)) return New<LuaTable>(std::move(anchor));
  if (lua_isfunction(L, index)) return New<LuaFunction>(std::move(anchor));
  return New<LuaValue>(std::move(anchor));
}

Any ReadAnyNumber(lua_State* L, int index) {
  if (!lua_isinteger(L, index)) return lua_tonumber(L, index);
  const std::int64_t number = lua_tointeger(L, index);
  // Integers that fit become `int`, larger ones stay 64 bits wide, and 3.0 remains a double.
  return IsInRange(TypeOf<int>(), number) ? Any(static_cast<int>(number)) : Any(number);
}

Any ReadAnyBox(Box& box) {
  if (box.tag == Tag::Object) return static_cast<ObjectBox&>(box).ref.object();
  // Without `described` the box is a placed one, and its place knows the type.
  const Type& type = box.described ? *box.described->valueType() : static_cast<PlacedBox&>(box).place->type();
  return Any::Copy(type, SelfOf(box));
}

}  // namespace

bool Holds(const Type& type, lua_Integer number) {
  return IsInRange(type, number) && (type.kind != Kind::Enum || IsEnumerated(type.described(), number));
}

// `index` must be absolute, since the table readers push onto the stack before they use it again.
// After false, `value` may be partly filled and should be dropped.
bool Reader::Read(int index, const Type& type, void* value) {
  switch (type.kind) {
    case Kind::Bool:
      return ReadScalar(L, index, type, value);
    case Kind::Integer:
    case Kind::Enum:
      // 2.0 still fits an integer type, at a cost, while 2.5 is refused by `ReadScalar`.
      if (!lua_isinteger(L, index)) m_cost += kConverted;
      return ReadScalar(L, index, type, value);
    case Kind::Float:
    case Kind::Double:
      if (lua_isinteger(L, index)) m_cost += kSlight;
      return ReadScalar(L, index, type, value);
    case Kind::String:
      *static_cast<std::string*>(value) = TextAt(L, index);
      return lua_type(L, index) == LUA_TSTRING;
    case Kind::Struct:
      return ReadStruct(index, type, value);
    case Kind::Object:
      return ReadObject(index, type.described(), *static_cast<RefBase*>(value));
    case Kind::Class:
      return ReadClass(index, *static_cast<const Class**>(value));
    case Kind::Optional:
      // Nil leaves the optional as it was passed in, so it should start out empty.
      return lua_isnoneornil(L, index) || Read(index, *type.element, type.optional->emplace(value));
    case Kind::List:
    case Kind::Map:
      return ReadContainer(index, type, value);
    case Kind::Delegate:
      return ReadDelegate(index, type, *static_cast<DelegateBase*>(value));
    case Kind::Any:
      break;
  }
  m_cost += kLastResort;
  *static_cast<Any*>(value) = ReadAny(L, index);
  return true;
}

bool Reader::ReadStruct(int index, const Type& type, void* value) {
  Box* box = ToBox(L, index);
  if (!box) return lua_istable(L, index) && ReadFields(index, type.described(), value);

  const Type* given = box->described ? box->described->valueType() : nullptr;
  if (given == &type) {
    type.assign(value, SelfOf(*box));
    return true;
  }
  if (!given || !IsVector2Or3(*given) || !IsVector2Or3(type)) return false;
  m_cost += kConverted;
  // From `Vector2` to `Vector3` this brings a 0 along as the third part; the other way it drops
  // the third part.
  std::memcpy(value, SelfOf(*box), type.size);  // A box's unused parts are 0.
  return true;
}

bool Reader::ReadObject(int index, const Class& wanted, RefBase& object) {
  if (lua_isnoneornil(L, index)) return true;

  if (const auto* box = ToBox<ObjectBox>(L, index)) {
    const Class* given = box->ref ? &box->ref.object()->GetClass() : box->described;
    // Each step up to the wanted class adds cost, so an exact class is the cheapest match. Running
    // out of bases leaves `given` null, and the object doesn't fit.
    for (; given && given != &wanted; given = given->base()) m_cost += kSlight;
    object = box->ref;
    return given != nullptr;
  }
  if (&wanted == &(lua_istable(L, index) ? ClassOf<LuaTable>() : ClassOf<LuaFunction>())) {
    object = Hold(L, index);
    // Something that is neither table nor function gets this far when a `LuaFunction` is wanted,
    // and is refused here.
    return lua_istable(L, index) || lua_isfunction(L, index);
  }
  // A table can also describe a new `Record`, whose fields it fills by name.
  if (!lua_istable(L, index) || !wanted.Is(ClassOf<Record>())) return false;
  object = wanted.Create();
  return object && ReadFields(index, wanted, object.object());
}

bool Reader::ReadClass(int index, const Class*& described) {
  if (lua_type(L, index) == LUA_TSTRING) {
    m_cost += kSlight;
    described = Class::Named(TextAt(L, index));
  } else {
    described = ToClass(L, index);
  }
  // An unknown class name is refused, whereas nil passes as a null class.
  return described || lua_isnoneornil(L, index);
}

bool Reader::ReadDelegate(int index, const Type& type, DelegateBase& delegate) {
  if (lua_isfunction(L, index)) {
    delegate.AddHandler(MakeCallback(L, index, *type.signature));
    return true;
  }
  // Only a view of the very same delegate type is copied; there is no conversion between
  // signatures.
  if (const auto view = ToView(L, index, Kind::Delegate); view && &view->type() == &type) {
    type.assign(&delegate, view->Locate());
    return true;
  }
  return lua_isnoneornil(L, index);
}

bool Reader::ReadContainer(int index, const Type& type, void* value) {
  if (const auto view = ToView(L, index, type.kind)) {
    if (&view->type() != &type) m_cost += kConverted;
    return Convert(view->type(), view->Locate(), type, value);
  }
  if (!lua_istable(L, index)) return false;
  return type.list ? ReadList(index, type, value) : ReadMap(index, type, value);
}

bool Reader::ReadList(int index, const Type& type, void* list) {
  const lua_Unsigned length = lua_rawlen(L, index);
  if (length > kMaxListLength) return false;
  // Length 0 may still hide named keys: `{}` is an empty list, but `{x = 1}` is refused.
  if (length == 0) {
    lua_pushnil(L);
    const bool hasOtherKeys = lua_next(L, index);
    // A successful `lua_next` leaves a key and a value to pop; a failed one leaves nothing.
    if (hasOtherKeys) lua_pop(L, 2);
    return !hasOtherKeys;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // Growing by one element at a time lets a sparse table fail at its first unfit hole, before
    // memory for the claimed length is taken. The element's address is asked for after `resize`,
    // which may move the list.
    type.list->resize(list, i + 1);
    lua_rawgeti(L, index, static_cast<lua_Integer>(i + 1));
    if (!ReadPart(*type.element, type.list->at(list, i))) return false;
  }
  return true;
}

bool Reader::ReadMap(int index, const Type& type, void* map) {
  const int top = lua_gettop(L);
  for (lua_pushnil(L); lua_next(L, index);) {
    Any key = Any::Default(*type.key);
    // The key lies at `top + 1` with its value above. `ReadPart` pops the value alone, leaving the
    // key for the next `lua_next`.
    if (!Read(top + 1, *type.key, key.data()) ||
        !ReadPart(*type.element, type.map->insert(map, key.data()))) {
      lua_settop(L, top);
      return false;
    }
  }
  return true;
}

// A single key that names no settable script member refuses the whole table, so misspelt names
// don't pass silently. Members the table leaves out keep their present values.
bool Reader::ReadFields(int index, const Class& described, void* self) {
  m_cost += kConverted;
  const int top = lua_gettop(L);
  for (lua_pushnil(L); lua_next(L, index);) {
    const Member* field = described.Find(TextAt(L, top + 1));
    const bool isSettable = field && (field->use & kScript) && !field->isStatic && field->isWritable();
    Any value = isSettable ? Any::Default(*field->type) : Any();
    if (!isSettable || !ReadPart(*field->type, value.data())) {
      lua_settop(L, top);
      return false;
    }
    // `Write` gets a finished value, so a part that doesn't fit never reaches the member.
    field->Write(self, value.data());
  }
  return true;
}

// Reads the value on top of the stack and pops it, whether it fits or not. A table that contains
// itself would recurse forever, so the 33rd level throws.
bool Reader::ReadPart(const Type& type, void* value) {
  if (++m_depth > kMaxTableDepth) throw Error("The table is nested too deeply");
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  const bool fits = Read(lua_gettop(L), type, value);
  lua_pop(L, 1);
  --m_depth;
  return fits;
}

Any ReadAny(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
      return ReadAnyNumber(L, index);
    case LUA_TSTRING:
      return TextAt(L, index);
    default:
      Box* box = ToBox(L, index);
      // A box yields a copy of its value or a reference to its object; tables and functions are
      // held, not copied.
      return box ? ReadAnyBox(*box) : Any(Hold(L, index));
  }
}

std::vector<Any> ReadAll(lua_State* L) {
  luaL_checkstack(L, LUA_MINSTACK, nullptr);
  std::vector<Any> values;
  for (int index = 1; index <= lua_gettop(L); ++index) values.push_back(ReadAny(L, index));
  return values;
}

Any ReadAs(lua_State* L, int index, const Type& type, std::string_view subject) {
  Any value = Any::Default(type);
  // The reader's cost is ignored here, as there is just one type to try.
  if (!Reader(L).Read(index, type, value.data())) ThrowMismatch(L, index, type, subject);
  return value;
}

std::string KindName(lua_State* L, int index) {
  if (const Box* box = ToBox(L, index)) {
    return box->described ? box->described->name() : static_cast<const PlacedBox*>(box)->place->type().Name();
  }
  // Class tables are recognized before the plain type name, which would just say "table". Naming
  // integers apart from other numbers explains why 2.5 was refused for an integer.
  if (const Class* described = ToClass(L, index)) return "class " + described->name();
  return lua_isinteger(L, index) ? "integer" : luaL_typename(L, index);
}

void ThrowMismatch(lua_State* L, int index, const Type& type, std::string_view subject) {
  throw Error(fmt::format("{} expects {}, got {}", subject, type.Name(), KindName(L, index)));
}

}  // namespace engine::lua
