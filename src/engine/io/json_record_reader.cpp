/*
 * Fills typed values in memory from a JSON document, guided by runtime type descriptions. Read
 * deals with null and, in lenient mode, with values of a loosely matching kind; ReadValue then
 * picks a routine by the type's kind, and the routines for optionals, lists, maps and members come
 * back to Read for what they hold. Steps into fields, list elements and map entries pass through
 * At, which keeps the path in m_place so that an error can name its spot. Strict reading refuses
 * unknown fields and may create a derived class; lenient reading skips such fields and converts
 * values.
 */
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/io/json_record.h"

namespace engine {
namespace {

constexpr std::size_t kEulerAngles = 3;

template <class T>
T& As(void* value) {
  return *static_cast<T*>(value);
}

// Types for which null is a value of its own, to which Read resets them. Types are compared by
// address, so this relies on TypeOf giving one shared description per type.
bool CanBeNull(const Type& type) {
  return type.kind == Kind::Object || type.kind == Kind::Optional || type.kind == Kind::Class ||
         type.kind == Kind::Any || &type == &TypeOf<Json>();
}

/// The value in the kind that the type needs, where it plainly means the same: "7" for 7, 1 for true.
std::optional<Json> Coerce(const Json& json, const Type& type) {
  const bool isNumeric = type.kind == Kind::Integer || type.kind == Kind::Enum || type.kind == Kind::Float ||
                         type.kind == Kind::Double;
  if (type.kind == Kind::String && (json.isNumber() || json.isBool())) return json.Dump();
  if (type.kind == Kind::Bool && json.isNumber()) return json.AsNumber() != 0;
  if (isNumeric && json.isBool()) return json.AsBool() ? 1 : 0;
  // Text is parsed as JSON and converted once more: "true" for an integer becomes true, then 1.
  // For a bool, "true" parses to a bool that needs no conversion, so value_or keeps it. Text that
  // holds no number or bool gives nullopt, which leaves the name of an enumerator to ReadEnum.
  if ((isNumeric || type.kind == Kind::Bool) && json.isString()) {
    std::optional<Json> inner = Json::TryParse(json.AsString());
    if (inner && (inner->isNumber() || inner->isBool())) return Coerce(*inner, type).value_or(*inner);
  }
  return std::nullopt;
}

void ReadInteger(const Json& json, const Type& type, void* value) {
  const std::int64_t number = json.AsInteger();
  // The number is stored first and read back to find lost bits: 300 in an unsigned byte comes back
  // as 44. A 64-bit unsigned field could return -1 unchanged, hence the separate test of the sign.
  // On a throw the field has already been overwritten.
  type.SetInteger(value, number);
  if (type.GetInteger(value) != number || (number < 0 && !type.isSigned)) {
    throw JsonError(fmt::format("{} is out of range", number));
  }
}

float ReadFloat(const Json& json) {
  // A number can be finite as a double and still too large for a float, as 1e39 is; it would be
  // stored as infinity.
  if (!std::isfinite(json.AsFloat())) throw JsonError(json.Dump() + " is out of range");
  return json.AsFloat();
}

Color ReadHexColor(const Json& json) {
  constexpr int kHexadecimal = 16;
  constexpr float kFullChannel = 255;
  std::string digits = json.AsString();
  // Six digits get a full alpha: "#ff8000" becomes "#ff8000ff", which gives the channels 1, 128 /
  // 255 (about 0.502), 0 and 1.
  if (digits.size() == std::string_view("#rrggbb").size()) digits += "ff";

  std::uint32_t rgba = 0;
  const char* end = digits.data() + digits.size();
  // The size is tested first, so digits[0] exists and the eight digits cannot overflow 32 bits.
  // from_chars stops at the first character that is no hexadecimal digit, so stopping short of the
  // end means a bad one.
  if (digits.size() != std::string_view("#rrggbbaa").size() || digits[0] != '#' ||
      std::from_chars(digits.data() + 1, end, rgba, kHexadecimal).ptr != end) {
    json.ThrowExpected("a colour such as \"#ff8000\"");
  }
  auto channel = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift) / kFullChannel; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

/// How many elements the array form of a struct must have at least.
std::size_t FewestElements(const Type& type) {
  if (&type == &TypeOf<Vector2>() || &type == &TypeOf<Vector3>()) return 2;
  if (&type == &TypeOf<Color>()) return 3;
  if (&type == &TypeOf<Vector4>() || &type == &TypeOf<Quaternion>() || &type == &TypeOf<Rect>()) return 4;
  return 0;
}

const Class& ReadClass(const Json& json) {
  const Class* named = Class::Named(json.AsString());
  if (!named) throw JsonError("unknown type " + json.Dump());
  return *named;
}

Any ReadAny(const Json& json) {
  if (json.isBool()) return json.AsBool();
  if (json.isString()) return json.AsString();
  if (json.isNumber())
    return json.kind() == Json::Kind::Integer ? Any(json.AsInteger()) : Any(json.AsNumber());
  if (!json.isArray()) json.ThrowExpected("a plain value or an array");
  std::vector<Any> items;
  // Null inside an array becomes an empty Any here, since ReadAny itself refuses null. For a whole
  // field Read has dealt with it before.
  for (const Json& item : json.items()) items.push_back(item.isNull() ? Any() : ReadAny(item));
  return items;
}

}  // namespace

JsonReader::JsonReader(Strictness strictness, std::string source, Resolver resolver)
    : m_strictness(strictness), m_source(std::move(source)), m_resolver(std::move(resolver)) {}

// Runs `body` one step deeper in the document. The place grows like "items", "items[2]",
// "items[2].size": a dot goes before a name but not before an index, and an empty key adds
// nothing.
void JsonReader::At(std::string_view key, const std::function<void()>& body) {
  const std::size_t outerLength = m_place.size();
  if (!m_place.empty() && !key.empty() && !key.starts_with('[')) m_place += '.';
  m_place += key;
  try {
    body();
  } catch (const std::exception& error) {
    // The innermost At builds the message, while m_place still holds the full path; the outer ones
    // pass it on unchanged. Neither m_place nor m_failed is reset after a failure, so a reader
    // that has thrown must not be used again.
    if (std::exchange(m_failed, true)) throw;  // Already told with its place, further in.
    const std::string label = m_label ? m_label(m_place) : "";
    std::vector<std::string> parts = {
        m_source, label.empty() ? m_place : fmt::format("{} (\"{}\")", m_place, label), error.what()};
    // Empty parts go, so that no stray colon remains. A full message looks like "ui.json:
    // items[2].size: 300 is out of range".
    std::erase(parts, "");
    throw JsonError(text::Join(parts, ": "));
  }
  m_place.resize(outerLength);
}

void JsonReader::At(std::size_t index, const std::function<void()>& body) {
  At(fmt::format("[{}]", index), body);
}

void JsonReader::Read(const Json& json, const Type& type, void* value) {
  At("", [&] {
    // In both modes null resets a type that has a null value. For other types lenient reading
    // keeps what the field held, while strict reading hands the null on to ReadValue.
    if (json.isNull() && CanBeNull(type)) return type.assign(value, Any::Default(type).data());
    if (!isLenient()) return ReadValue(json, type, value);
    if (json.isNull()) return;
    const std::optional<Json> coerced = Coerce(json, type);
    ReadValue(coerced ? *coerced : json, type, value);
  });
}

void JsonReader::ReadValue(const Json& json, const Type& type, void* value) {
  switch (type.kind) {
    case Kind::Bool:
      As<bool>(value) = json.AsBool();
      return;
    case Kind::Integer:
      return ReadInteger(json, type, value);
    case Kind::Float:
      As<float>(value) = ReadFloat(json);
      return;
    case Kind::Double:
      As<double>(value) = json.AsNumber();
      return;
    case Kind::String:
      As<std::string>(value) = json.AsString();
      return;
    case Kind::Enum:
      return ReadEnum(json, type, value);
    case Kind::Struct:
      return ReadStruct(json, type, value);
    case Kind::Object:
      As<RefBase>(value) = ReadObject(json, type.described());
      return;
    case Kind::Class:
      As<const Class*>(value) = &ReadClass(json);
      return;
    case Kind::Optional:
      // Read has already handled null, so the optional gets a value only when there is one to
      // read. Going through Read again lets the element's type be coerced, as Coerce does nothing
      // for the optional itself.
      return Read(json, *type.element, type.optional->emplace(value));
    case Kind::List:
      return ReadList(json, type, value);
    case Kind::Map:
      return ReadMap(json, type, value);
    case Kind::Any:
      As<Any>(value) = ReadAny(json);
      return;
    case Kind::Delegate:
      throw JsonError("an event cannot be set from a file");
  }
}

void JsonReader::ReadEnum(const Json& json, const Type& type, void* value) const {
  // A number only has to fit the integer behind the enum; it need not belong to an enumerator.
  if (json.isNumber()) return ReadInteger(json, type, value);
  std::vector<std::string> names;
  for (const Enumerator& enumerator : type.described().enumerators()) {
    if (json == enumerator.name) return type.SetInteger(value, enumerator.value);
    names.emplace_back(enumerator.name);
  }
  json.ThrowExpected(names.empty() ? "a number" : "one of " + text::Join(names, ", "));
}

void JsonReader::ReadStruct(const Json& json, const Type& type, void* value) {
  if (&type == &TypeOf<Json>()) {
    As<Json>(value) = json;
  } else if (&type == &TypeOf<Color>() && json.isString()) {
    As<Color>(value) = ReadHexColor(json);
  } else if (&type == &TypeOf<Quaternion>() && json.isArray() && json.size() == kEulerAngles) {
    // Three numbers are angles, four are the quaternion's own components. This case must come
    // before the general array case, whose minimum of four would refuse three.
    As<Quaternion>(value) = FromEuler({ReadFloat(json[0]), ReadFloat(json[1]), ReadFloat(json[2])});
  } else if (json.isArray()) {
    ReadInOrder(json, type, value);
  } else if (json.isObject()) {
    ReadMembers(json, type.described(), value);
  } else {
    json.ThrowExpected("a " + type.Name());
  }
}

void JsonReader::ReadInOrder(const Json& json, const Type& type, void* value) {
  // Elements match the saved members by position, so the order of a type's members is part of the
  // file format. A shorter array leaves the last members as they were: [1, 0, 0] for a Color sets
  // only the first three. Types without a minimum accept even an empty array.
  std::vector<const Member*> saved;
  for (const Member* member : type.described().members()) {
    if (member->use & kSaved) saved.push_back(member);
  }
  if (json.size() < FewestElements(type) || json.size() > saved.size()) {
    json.ThrowExpected(fmt::format("the {} values of a {}", saved.size(), type.Name()));
  }
  for (std::size_t i = 0; i < json.size(); ++i) At(i, [&] { ReadMember(json[i], *saved[i], value); });
}

Ref<Object> JsonReader::ReadObject(const Json& json, const Class& wanted) {
  if (json.isString() && m_resolver) return m_resolver(json.AsString(), wanted);
  // From here on the object is built from its own JSON, which only a Record allows. Other classes
  // can be had only through the resolver.
  if (!wanted.Is(ClassOf<Record>())) json.ThrowExpected("a reference to a " + wanted.name());

  // Only content may choose a derived class, and only where "type" is not a field.
  const bool namesClass = !isLenient() && json.Has("type") && !wanted.Find("type");
  const Class& type = namesClass ? ReadClass(json["type"]) : wanted;
  // A class that does not fit the field is never created; it ends in the same error as a class for
  // which Create returns null.
  Ref<Object> record = type.Is(wanted) ? type.Create() : nullptr;
  if (!record)
    throw JsonError(fmt::format("a {} cannot be made for a field of type {}", type.name(), wanted.name()));
  if (namesClass) {
    // "type" has done its work in choosing the class. Unless it is listed as handled, strict
    // reading would report it as an unknown field.
    ReadMembers(json, type, SelfOf(*record), {"type"});
  } else {
    ReadMembers(json, type, SelfOf(*record));
  }
  return record;
}

void JsonReader::ReadList(const Json& json, const Type& type, void* value) {
  if (!json.isArray()) json.ThrowExpected("an array");
  // Emptied first, so that each element starts afresh. Otherwise old contents would show through
  // wherever the JSON leaves a member out or, in lenient mode, has null.
  type.list->resize(value, 0);
  type.list->resize(value, json.size());
  for (std::size_t i = 0; i < json.size(); ++i)
    At(i, [&] { Read(json[i], *type.element, type.list->at(value, i)); });
}

void JsonReader::ReadMap(const Json& json, const Type& type, void* value) {
  if (!json.isObject()) json.ThrowExpected("an object");
  type.map->clear(value);
  for (const Json::Member& entry : json.members()) {
    At(entry.key, [&] {
      Any key = Any::Default(*type.key);
      // Keys in JSON are always text, so they are coerced in strict mode too: "7" becomes 7 in a
      // map with integer keys. A key that needs no conversion is read as it is.
      ReadValue(Coerce(entry.key, *type.key).value_or(entry.key), *type.key, key.data());
      Read(entry.value, *type.element, type.map->insert(value, key.data()));
    });
  }
}

void JsonReader::ReadMembers(const Json& json, const Class& type, void* self, Keys handled) {
  // At with an empty key adds the source to the message even when no outer At is running.
  if (!json.isObject()) At("", [&] { json.ThrowExpected("an object"); });
  for (const Json::Member& entry : json.members()) {
    if (std::ranges::find(handled, entry.key) != handled.end()) continue;
    At(entry.key, [&] {
      const Member* member = type.Find(entry.key);
      // A field that exists but is not marked as saved is treated like an unknown one.
      if (member && (member->use & kSaved)) return ReadMember(entry.value, *member, self);
      if (!isLenient()) throw JsonError(type.name() + " has no such field");
    });
  }
}

void JsonReader::ReadMember(const Json& json, const Member& member, void* self) {
  if (void* address = member.Address(self)) return Read(json, *member.type, address);
  // A member without an address is set through a copy. The copy starts from the current value, so
  // JSON that names only some parts of a struct keeps the others. Write runs once, after the whole
  // value has been read without an error.
  Any value = Any::Default(*member.type);
  member.Read(self, value.data());
  Read(json, *member.type, value.data());
  member.Write(self, value.data());
}

}  // namespace engine
