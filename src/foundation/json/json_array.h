#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/json_object.h"

namespace playpen {

/// A JSON array; see JSONObject. The Get members throw a JSONException, the Opt members never do.
class JSONArray {
 public:
  JSONArray() = default;

  /// Reads one array; text after its closing bracket is left unread.
  explicit JSONArray(std::string source);
  explicit JSONArray(JSONTokener& tokener);

  JSONArray& Put(JSONValue value);
  bool Remove(int index);

  /// The element, or none outside the array.
  const JSONValue& Opt(int index) const;
  const JSONArray* OptJSONArray(int index) const { return Opt(index).As<JSONArray>(); }
  const JSONObject* OptJSONObject(int index) const { return Opt(index).As<JSONObject>(); }
  std::string OptString(int index, const std::string& defaultValue = "") const;
  bool IsNull(int index) const { return Opt(index).IsNull(); }

  const JSONValue& Get(int index) const;
  const JSONArray& GetJSONArray(int index) const;
  const JSONObject& GetJSONObject(int index) const;
  const std::string& GetString(int index) const;

  int Length() const { return static_cast<int>(m_elements.size()); }
  std::vector<JSONValue>& GetList() { return m_elements; }
  const std::vector<JSONValue>& GetList() const { return m_elements; }

  /// Pairs each of the names with the element at its position; nothing when either array is empty.
  std::optional<JSONObject> ToJSONObject(const JSONArray& names) const;

  /// The elements as JSON texts, with the separator between them.
  std::string Join(std::string_view separator) const;

  /// Compact text, or nothing when a value cannot be written.
  std::optional<std::string> ToString() const;
  std::string ToString(int indentFactor) const;
  std::ostream& Write(std::ostream& writer, int indentFactor = 0, int indent = 0) const;

 private:
  void Read(JSONTokener& tokener);
  bool Holds(int index) const { return index >= 0 && index < Length(); }

  std::vector<JSONValue> m_elements;
};

}  // namespace playpen
