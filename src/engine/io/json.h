#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A text that is not JSON, or a value that is not what its reader needs.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A JSON value. Objects keep their members in the order in which they were read or set.
///
///     Json answer = Json::Parse(text);
///     for (const Json& app : answer["apps"].items()) Show(app["name"].StringOr(""));
///     std::string body = Json::Object().Set("id", 7).Set("kind", "icon").Dump();
class Json {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
  struct Member;

  Json();
  Json(std::nullptr_t);
  Json(bool value);
  Json(std::int64_t value);
  template <std::integral Integer>
  Json(Integer value) : Json(static_cast<std::int64_t>(value)) {}
  Json(double value);
  Json(float value);  ///< Keeps the float's shortest decimal form: 0.1f is written 0.1.
  Json(std::string value);
  Json(std::string_view value);
  Json(const char* value);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  static Json Array();
  static Json Object();

  /// Reads a text, with or without a byte-order mark. Of a repeated key the last value counts.
  /// Throws a JsonError that names `source` (usually the file), the line and the column.
  static Json Parse(std::string_view text, std::string_view source = {});
  static std::optional<Json> TryParse(std::string_view text);

  /// A key that an object of a text gives more than once: where ("gameconfig.Zoo", "banner[2].app"), and how
  /// many times in all.
  struct RepeatedKey {
    std::string place;
    int count = 0;
  };
  /// Reads a text as Parse does, but of a repeated key the first value counts, and the later ones are
  /// dropped. Each place that repeats is noted once in `repeated`, in the order of its first repeat; keys
  /// inside a dropped value are not looked at.
  static Json ParseKeepingFirst(std::string_view text, std::string_view source,
                                std::vector<RepeatedKey>& repeated);

  /// The text on one line, without spaces. Infinities and NaN are written as null.
  std::string Dump() const;
  /// The text laid out for a person to read, ending with a line break.
  std::string DumpIndented() const;

  Kind kind() const { return m_kind; }
  bool isNull() const { return m_kind == Kind::Null; }
  bool isBool() const { return m_kind == Kind::Bool; }
  bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Real; }
  bool isString() const { return m_kind == Kind::String; }
  bool isArray() const { return m_kind == Kind::Array; }
  bool isObject() const { return m_kind == Kind::Object; }

  // These throw a JsonError when the value is of another kind.
  bool AsBool() const;
  std::int64_t AsInteger() const;  ///< Also takes a real number that is whole.
  double AsNumber() const;
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  const std::string& AsString() const;

  // These answer `fallback` when the value is of another kind.
  bool BoolOr(bool fallback) const;
  std::int64_t IntegerOr(std::int64_t fallback) const;
  double NumberOr(double fallback) const;
  std::string StringOr(std::string_view fallback) const;

  /// The elements of an array; none for any other value.
  const std::vector<Json>& items() const { return m_items; }
  std::vector<Json>& items() { return m_items; }
  /// The members of an object; none for any other value.
  const std::vector<Member>& members() const { return m_members; }
  std::vector<Member>& members() { return m_members; }
  /// The number of elements or members.
  std::size_t size() const;

  /// The member of that name, or nullptr.
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The member or element; null when there is none, so that lookups can be chained.
  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;

  /// Sets a member, where it was or else at the end. A null value first becomes an object.
  Json& Set(std::string_view key, Json value);
  bool Remove(std::string_view key);
  /// Appends an element. A null value first becomes an array.
  Json& Add(Json value);

  /// Throws the JsonError "expected <what>, found <this value>".
  [[noreturn]] void ThrowExpected(std::string_view what) const;

  /// Numbers compare by value, and objects member by member in their order.
  bool operator==(const Json& other) const;

 private:
  std::optional<std::int64_t> WholeNumber() const;

  Kind m_kind = Kind::Null;
  std::int64_t m_integer = 0;
  double m_real = 0;
  std::string m_string;
  std::vector<Json> m_items;
  std::vector<Member> m_members;
};

struct Json::Member {
  std::string key;
  Json value;

  bool operator==(const Member&) const = default;
};

}  // namespace engine
