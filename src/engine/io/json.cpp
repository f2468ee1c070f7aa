/*
 * Holds a JSON value as a kind beside separate fields for its content, with checked access,
 * lookup, editing and comparison. The constructors leave the fields that a kind does not use at
 * their defaults, and lookup, size and comparison rely on this. The As functions throw through
 * ThrowExpected on a wrong kind, the Or functions answer the fallback, and the index operators
 * answer a shared null. Set and Add return the value itself, so calls can be chained.
 */
#include "engine/io/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// 2 to the power of 63, the first double above the range of int64_t.
constexpr double kIntegerLimit = 0x1p63;
constexpr std::size_t kLongestQuote = 40;  ///< Of a value that an error message shows.

// Lives until the program ends, so the reference stays valid through a chain such as
// json["a"]["b"][0], whichever step finds nothing.
const Json& Missing() {
  static const Json missing;
  return missing;
}

// Goes through the shortest decimal text: a cast would make 0.1f into 0.10000000149011612, while
// reading "0.1" back gives the double 0.1. If the text cannot be parsed, the plain cast remains.
double WidenAsWritten(float value) {
  std::string text = fmt::to_string(value);
  double wide = value;
  std::from_chars(text.data(), text.data() + text.size(), wide);
  return wide;
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : m_kind(Kind::Bool), m_integer(value) {}
// Fills m_real as well, so that AsNumber, NumberOr and comparison with a real can read it without
// asking for the kind.
Json::Json(std::int64_t value)
    : m_kind(Kind::Integer), m_integer(value), m_real(static_cast<double>(value)) {}
Json::Json(double value) : m_kind(Kind::Real), m_real(value) {}
Json::Json(float value) : Json(WidenAsWritten(value)) {}
Json::Json(std::string value) : m_kind(Kind::String), m_string(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be assigned one of its own parts.
Json& Json::operator=(Json other) noexcept {
  // The plain fields are copied and the containers swapped; the former contents go away with
  // `other`.
  m_kind = other.m_kind;
  m_integer = other.m_integer;
  m_real = other.m_real;
  m_string.swap(other.m_string);
  m_items.swap(other.m_items);
  m_members.swap(other.m_members);
  return *this;
}

Json Json::Array() {
  Json array;
  array.m_kind = Kind::Array;
  return array;
}

Json Json::Object() {
  Json object;
  object.m_kind = Kind::Object;
  return object;
}

void Json::ThrowExpected(std::string_view what) const {
  std::string found = Dump();
  // Up to 40 characters are quoted as they are. Beyond that only the kind is told, and a value
  // that is neither an array nor an object can be that long only as a text.
  if (found.size() > kLongestQuote) found = isArray() ? "an array" : isObject() ? "an object" : "a long text";
  throw JsonError(fmt::format("expected {}, found {}", what, found));
}

std::optional<std::int64_t> Json::WholeNumber() const {
  if (m_kind == Kind::Integer) return m_integer;
  // 3.0 gives 3 and 2.5 gives nothing. NaN fails the first comparison because it never equals
  // itself, and infinity fails the limit, so the cast below stays within range.
  if (m_kind == Kind::Real && std::trunc(m_real) == m_real && std::abs(m_real) < kIntegerLimit) {
    return static_cast<std::int64_t>(m_real);
  }
  return std::nullopt;
}

bool Json::AsBool() const {
  if (!isBool()) ThrowExpected("true or false");
  return m_integer != 0;
}

std::int64_t Json::AsInteger() const {
  std::optional<std::int64_t> whole = WholeNumber();
  if (!whole) ThrowExpected("a whole number");
  return *whole;
}

double Json::AsNumber() const {
  if (!isNumber()) ThrowExpected("a number");
  return m_real;
}

const std::string& Json::AsString() const {
  if (!isString()) ThrowExpected("a text");
  return m_string;
}

bool Json::BoolOr(bool fallback) const {
  return isBool() ? AsBool() : fallback;
}

std::int64_t Json::IntegerOr(std::int64_t fallback) const {
  // Takes 7.0 as 7, but answers the fallback for 7.5.
  return WholeNumber().value_or(fallback);
}

double Json::NumberOr(double fallback) const {
  return isNumber() ? m_real : fallback;
}

std::string Json::StringOr(std::string_view fallback) const {
  return isString() ? m_string : std::string(fallback);
}

std::size_t Json::size() const {
  return isArray() ? m_items.size() : m_members.size();
}

// Searches from the front, so the cost grows with the number of members. The pointer holds only
// until members are added or removed.
const Json* Json::Find(std::string_view key) const {
  for (const Member& member : m_members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

Json* Json::Find(std::string_view key) {
  // The const_cast is sound because this object is itself not const.
  return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
  const Json* value = Find(key);
  return value ? *value : Missing();
}

const Json& Json::operator[](std::size_t index) const {
  return index < m_items.size() ? m_items[index] : Missing();
}

Json& Json::Set(std::string_view key, Json value) {
  // Only null changes its kind; any other value that is not an object throws before anything is
  // altered.
  if (isNull()) m_kind = Kind::Object;
  if (!isObject()) ThrowExpected("an object");
  if (Json* present = Find(key)) {
    *present = std::move(value);
  } else {
    m_members.push_back({std::string(key), std::move(value)});
  }
  return *this;
}

bool Json::Remove(std::string_view key) {
  // Erases every member with that key, since members() lets a caller put in repeats. A value
  // without members answers false.
  return std::erase_if(m_members, [key](const Member& member) { return member.key == key; }) > 0;
}

Json& Json::Add(Json value) {
  if (isNull()) m_kind = Kind::Array;
  if (!isArray()) ThrowExpected("an array");
  m_items.push_back(std::move(value));
  return *this;
}

bool Json::operator==(const Json& other) const {
  // The integer 2 equals the real 2.0, as both keep 2.0 in m_real. Other values of different kinds
  // are unequal.
  if (m_kind != other.m_kind) return isNumber() && other.isNumber() && m_real == other.m_real;
  // Two integers are compared by m_integer too, which tells apart large ones that round to the
  // same double.
  return m_integer == other.m_integer && m_real == other.m_real && m_string == other.m_string &&
         m_items == other.m_items && m_members == other.m_members;
}

}  // namespace engine
