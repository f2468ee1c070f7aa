#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace playpen {

class JSONArray;
class JSONObject;

/// A value that supplies its own JSON text.
class JSONString {
 public:
  virtual ~JSONString() = default;
  virtual std::optional<std::string> ToJSONString() const = 0;

  /// The plain text form, which the indenting writer quotes when there is no JSON text.
  virtual std::string ToString() const { return ToJSONString().value_or(""); }
};

/// The null marker: a value that is present and says "nothing".
struct JSONNull {
  bool operator==(const JSONNull&) const = default;
};

/// One member or element of the object model, or none at all (the default).
/// Nested objects and arrays are shared and never change, so copies are cheap and cycles impossible.
class JSONValue {
 public:
  JSONValue() = default;
  JSONValue(JSONNull marker) : m_value(marker) {}
  JSONValue(bool flag) : m_value(flag) {}
  JSONValue(int number) : m_value(number) {}
  JSONValue(double number) : m_value(number) {}
  JSONValue(std::string text) : m_value(std::move(text)) {}
  JSONValue(const char* text) : m_value(std::string(text)) {}
  JSONValue(JSONObject object);
  JSONValue(JSONArray array);
  JSONValue(std::shared_ptr<const JSONString> custom);

  bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }

  /// True for the null marker and for none.
  bool IsNull() const { return IsNone() || As<JSONNull>(); }

  /// The content when it is of that kind, else null.
  template <class T>
  const T* As() const {
    if constexpr (std::is_same_v<T, JSONObject> || std::is_same_v<T, JSONArray> ||
                  std::is_same_v<T, JSONString>) {
      const auto* shared = std::get_if<std::shared_ptr<const T>>(&m_value);
      return shared ? shared->get() : nullptr;
    } else {
      return std::get_if<T>(&m_value);
    }
  }

  /// The text form: a string itself, a number in decimal, an object or array as compact JSON.
  std::string ToString() const;

  /// Objects and arrays are equal only to copies of themselves.
  bool operator==(const JSONValue&) const = default;

 private:
  std::variant<std::monostate, JSONNull, bool, int, double, std::string, std::shared_ptr<const JSONObject>,
               std::shared_ptr<const JSONArray>, std::shared_ptr<const JSONString>>
      m_value;
};

}  // namespace playpen
