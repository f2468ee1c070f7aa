#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json_exception.h"
#include "foundation/json/json_value.h"
#include "foundation/json/map.h"

namespace playpen {

class JSONTokener;

/// A JSON object with typed getters, for reading server answers. Every failure is a JSONException.
///
/// The reader keeps the words true, false and null as strings (GetBool converts them), and the
/// writers put doubles in quotes.
class JSONObject {
 public:
  using Null = JSONNull;
  using Members = Map<std::string, JSONValue>;

  static constexpr Null kNull{};

  JSONObject() = default;
  explicit JSONObject(Members members);

  /// Reads one object; text after its closing brace is left unread.
  explicit JSONObject(std::string source);
  explicit JSONObject(JSONTokener& tokener);

  /// Adds a member, or removes it when the value is none. A key already present is refused with
  /// std::invalid_argument.
  JSONObject& Put(std::optional<std::string> key, JSONValue value);

  /// As Put, but none does nothing and a key already present is a JSONException.
  JSONObject& PutOnce(std::optional<std::string> key, JSONValue value);

  void Remove(const std::string& key) { m_members.Remove(key); }

  /// The value, or none.
  JSONValue Opt(const std::string& key) const { return m_members.Get(key); }

  const JSONValue& Get(const std::string& key) const;
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  std::string GetString(const std::string& key) const { return Get(key).ToString(); }
  const JSONObject& GetJSONObject(const std::string& key) const;
  const JSONArray& GetJSONArray(const std::string& key) const;

  bool HasKey(const std::string& key) const { return m_members.Find(key) != nullptr; }
  int Length() const { return m_members.GetSize(); }
  std::vector<std::string> GetKeys() const { return m_members.GetKeys(); }
  std::vector<JSONValue> GetValues() const { return m_members.GetValues(); }

  /// Compact text, or nothing when a value cannot be written.
  std::optional<std::string> ToString() const;

  /// Indented text: `indentFactor` more spaces on each level, starting from `indent`.
  std::ostream& Write(std::ostream& writer, int indentFactor, int indent) const;

  /// A quoted string without the control characters that have no short escape.
  static std::string Quote(std::string_view text);

  /// A quoted string with control and separator characters as \u escapes.
  static std::ostream& Quote(std::string_view text, std::ostream& writer);

  static std::string ValueToString(const JSONValue& value);
  static std::ostream& WriteValue(std::ostream& writer, const JSONValue& value, int indentFactor, int indent);
  static std::string NumberToString(int number) { return std::to_string(number); }
  static void Indent(std::ostream& writer, int spaces);

  /// An unquoted word as a 32-bit integer (decimal, 0x hexadecimal or 0 octal), a double or a string.
  static JSONValue StringToValue(std::string_view word);

 private:
  void Read(JSONTokener& tokener);

  Members m_members;
};

}  // namespace playpen
