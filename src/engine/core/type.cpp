/*
 * Reads, writes and converts values known only by a `Type` and an untyped pointer. `Convert` is
 * the centre: it unwraps an `Any` or optional source first, then chooses by the target's kind, and
 * calls itself for wrapped values and list elements. Whole numbers of every size pass through a
 * 64-bit integer, by way of `GetInteger` and `SetInteger`. A false result means that no conversion
 * exists or the value does not fit the target.
 */
#include "engine/core/type.h"

#include <cmath>
#include <cstring>

#include "engine/core/class.h"

namespace engine {
namespace {

template <class Signed>
std::int64_t Widen(const void* value, bool isSigned) {
  Signed number;
  // Copying the bytes avoids any demand on the alignment or real type of `value`.
  std::memcpy(&number, value, sizeof number);
  // Going through the unsigned type stops the sign from spreading: the byte 0xFF gives -1 when
  // signed and 255 when not. Unsigned 64-bit values from 2^63 up come out negative.
  return isSigned ? number : static_cast<std::int64_t>(static_cast<std::make_unsigned_t<Signed>>(number));
}

template <class Signed>
void Narrow(void* value, std::int64_t number) {
  // Keeps the low bits only and reports nothing: 300 stored in one unsigned byte reads back as 44.
  const auto narrow = static_cast<Signed>(number);
  std::memcpy(value, &narrow, sizeof narrow);
}

bool IsWhole(const Type& type) {
  return type.kind == Kind::Integer || type.kind == Kind::Enum;
}

bool ConvertNumber(const Type& fromType, const void* from, const Type& toType, void* to) {
  if (IsWhole(fromType) && IsWhole(toType)) {
    // Whole numbers skip the double below, which could not hold every one beyond 2^53.
    toType.SetInteger(to, fromType.GetInteger(from));
    return true;
  }
  double number;
  if (IsWhole(fromType)) {
    number = static_cast<double>(fromType.GetInteger(from));
  } else if (fromType.kind == Kind::Float) {
    number = *static_cast<const float*>(from);
  } else if (fromType.kind == Kind::Double) {
    number = *static_cast<const double*>(from);
  } else {
    // Booleans and strings do not count as numbers.
    return false;
  }

  if (toType.kind == Kind::Float) {
    *static_cast<float*>(to) = static_cast<float>(number);
  } else if (toType.kind == Kind::Double) {
    *static_cast<double*>(to) = number;
  } else if (std::abs(number) < 0x1p63) {
    // The bound keeps this cast defined, and NaN fails it as well. Fractions are cut towards zero:
    // 2.9 becomes 2 and -2.9 becomes -2.
    toType.SetInteger(to, static_cast<std::int64_t>(number));
  } else {
    return false;
  }
  return true;
}

// Gives `to` the default of its type, for the kinds listed here. Numbers, booleans, strings, lists
// and the rest refuse, so a missing value does not pass as 0 or as empty text.
bool ConvertNothing(const Type& toType, void* to) {
  switch (toType.kind) {
    case Kind::Object:
    case Kind::Optional:
    case Kind::Delegate:
    case Kind::Class:
      toType.assign(to, Any::Default(toType).data());
      return true;
    default:
      return false;
  }
}

bool ConvertList(const Type& fromType, void* from, const Type& toType, void* to) {
  const std::size_t size = fromType.list->size(from);
  // The target is resized before any element is converted, so after a failure it holds a partial
  // result.
  toType.list->resize(to, size);
  for (std::size_t i = 0; i < size; ++i) {
    if (!Convert(*fromType.element, fromType.list->at(from, i), *toType.element, toType.list->at(to, i))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int64_t Type::GetInteger(const void* value) const {
  switch (size) {
    case 1:
      return Widen<std::int8_t>(value, isSigned);
    case 2:
      return Widen<std::int16_t>(value, isSigned);
    case 4:
      return Widen<std::int32_t>(value, isSigned);
    // Takes every other size as 8 bytes.
    default:
      return Widen<std::int64_t>(value, isSigned);
  }
}

void Type::SetInteger(void* value, std::int64_t number) const {
  switch (size) {
    case 1:
      return Narrow<std::int8_t>(value, number);
    case 2:
      return Narrow<std::int16_t>(value, number);
    case 4:
      return Narrow<std::int32_t>(value, number);
    default:
      return Narrow<std::int64_t>(value, number);
  }
}

std::string Type::Name() const {
  switch (kind) {
    case Kind::Bool:
      return "boolean";
    case Kind::Integer:
      return "integer";
    case Kind::Float:
    case Kind::Double:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Enum:
    case Kind::Struct:
    case Kind::Object:
      return described().name();
    case Kind::Class:
      return "class";
    case Kind::Optional:
      // Wrapped types name themselves recursively, as in "list of optional integer".
      return "optional " + element->Name();
    case Kind::List:
      return "list of " + element->Name();
    case Kind::Map:
      return "map from " + key->Name() + " to " + element->Name();
    case Kind::Delegate:
      return "function";
    case Kind::Any:
      break;
  }
  return "any";
}

bool Convert(const Type& fromType, const void* from, const Type& toType, void* to) {
  // Comparing addresses is enough for this short cut. For strings, booleans, structs, maps,
  // delegates and classes it is also the one way to convert, as the switch below refuses them.
  if (&fromType == &toType) {
    toType.assign(to, from);
    return true;
  }
  // Unwrapping comes before the look at the target, so an `Any` holding an integer converts just
  // as the integer itself would.
  if (fromType.kind == Kind::Any) {
    const auto& any = *static_cast<const Any*>(from);
    return any.type() ? Convert(*any.type(), any.data(), toType, to) : ConvertNothing(toType, to);
  }
  if (fromType.kind == Kind::Optional) {
    const void* value = fromType.optional->value(const_cast<void*>(from));
    return value ? Convert(*fromType.element, value, toType, to) : Any().ConvertTo(toType, to);
  }

  switch (toType.kind) {
    case Kind::Any:
      *static_cast<Any*>(to) = Any::Copy(fromType, from);
      return true;
    case Kind::Optional:
      // The inner value is made first and then converted in place.
      return Convert(fromType, from, *toType.element, toType.optional->emplace(to));
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Float:
    case Kind::Double:
      return ConvertNumber(fromType, from, toType, to);
    case Kind::Object: {
      if (fromType.kind != Kind::Object) return false;
      const Class& wanted = toType.described();
      const Object* object = static_cast<const RefBase*>(from)->object();
      // The object's actual class decides, not the declared one, so a reference to a base converts
      // to a derived class when the object is one. An empty reference fits every class.
      if (object && !object->GetClass().Is(wanted)) return false;
      // Works across classes because all references share the layout of `RefBase`.
      toType.assign(to, from);
      return true;
    }
    case Kind::List:
      return fromType.kind == Kind::List && ConvertList(fromType, const_cast<void*>(from), toType, to);
    default:
      return false;
  }
}

}  // namespace engine
