#include "foundation/json/json_array.h"

#include "foundation/json/json_tokener.h"

namespace playpen {
namespace {

JSONException ElementError(int index, const char* problem) {
  return JSONException("JSONArray[" + std::to_string(index) + "] " + problem);
}

}  // namespace

JSONArray::JSONArray(std::string source) {
  JSONTokener tokener(std::move(source));
  Read(tokener);
}

JSONArray::JSONArray(JSONTokener& tokener) {
  Read(tokener);
}

void JSONArray::Read(JSONTokener& tokener) {
  if (tokener.NextClean() != '[') throw tokener.SyntaxError("A JSONArray text must start with '['");
  for (char c = tokener.NextClean(); c != ']'; c = tokener.NextClean()) {
    tokener.Back();
    Put(c == ',' ? JSONValue(JSONObject::kNull) : tokener.NextValue());

    const char separator = tokener.NextClean();
    if (separator == ']') return;
    if (separator != ',') throw tokener.SyntaxError("Expected a ',' or ']'");
  }
}

JSONArray& JSONArray::Put(JSONValue value) {
  m_elements.push_back(std::move(value));
  return *this;
}

bool JSONArray::Remove(int index) {
  if (!Holds(index)) return false;
  m_elements.erase(m_elements.begin() + index);
  return true;
}

const JSONValue& JSONArray::Opt(int index) const {
  static const JSONValue kNone;
  return Holds(index) ? m_elements[index] : kNone;
}

std::string JSONArray::OptString(int index, const std::string& defaultValue) const {
  return IsNull(index) ? defaultValue : Opt(index).ToString();
}

const JSONValue& JSONArray::Get(int index) const {
  const JSONValue& value = Opt(index);
  if (value.IsNone()) throw ElementError(index, "not found.");
  return value;
}

const JSONArray& JSONArray::GetJSONArray(int index) const {
  if (const auto* array = Get(index).As<JSONArray>()) return *array;
  throw ElementError(index, "is not a JSONArray.");
}

const JSONObject& JSONArray::GetJSONObject(int index) const {
  if (const auto* object = Get(index).As<JSONObject>()) return *object;
  throw ElementError(index, "is not a JSONObject.");
}

const std::string& JSONArray::GetString(int index) const {
  if (const auto* text = Get(index).As<std::string>()) return *text;
  throw ElementError(index, "not a string.");
}

std::optional<JSONObject> JSONArray::ToJSONObject(const JSONArray& names) const {
  if (names.Length() == 0 || Length() == 0) return std::nullopt;
  JSONObject object;
  for (int i = 0; i < names.Length(); ++i) object.Put(names.GetString(i), Opt(i));
  return object;
}

}  // namespace playpen
